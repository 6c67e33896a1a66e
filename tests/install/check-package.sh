#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack in a temporary folder and checks its control data and its
# file list, and that apt could install it with the packages that this machine knows.
# Usage: check-package.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
debs=("$out"/minurix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single minurix_*.deb" >&2; exit 1; }
deb=${debs[0]}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# field | value it must have
while IFS='|' read -r field expected; do
    value=$(dpkg-deb -f "$deb" "$field")
    [ "$value" = "$expected" ] || fail "$field is '$value', expected '$expected'"
done <<TABLE
Package|minurix
Version|$version
Architecture|$(dpkg --print-architecture)
Section|education
TABLE
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package has no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "the package has no description"

# Only the names count, so that libqt6core6 is not found in, say, libqt6core6-dev.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/[[:space:]]//g')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2; do
    grep -qxF "$needed" <<<"$depends" || fail "Depends lacks $needed: $(dpkg-deb -f "$deb" Depends)"
done

files=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in usr/bin/minurix usr/share/applications/minurix.desktop \
    usr/share/metainfo/de.belvorn.minurix.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/minurix.svg usr/share/minurix/minurix.txt; do
    grep -qxF "./$path" <<<"$files" || fail "the package lacks /$path"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' <<<"$files" || true)
[ -z "$outside" ] || fail "the package puts files outside /usr/bin and /usr/share: $outside"

# A dependency that Debian does not have, or a misspelt one, shows here.
apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 ||
    fail "apt-get cannot install the package: $(cat "$out/apt.log")"

[ "$failures" -eq 0 ]
