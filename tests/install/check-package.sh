#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack in a temporary folder and checks its control data, its
# file list and its changelog, and that apt could install it with the packages that this machine
# knows.
# Usage: check-package.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3
. "$(dirname "${BASH_SOURCE[0]}")/package.sh"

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
    usr/share/icons/hicolor/scalable/apps/minurix.svg usr/share/minurix/minurix.txt \
    usr/share/doc/minurix/copyright usr/share/doc/minurix/changelog.gz \
    usr/share/man/man6/minurix.6.gz usr/share/man/de/man6/minurix.6.gz \
    usr/share/lintian/overrides/minurix; do
    grep -qxF "./$path" <<<"$files" || fail "the package lacks /$path"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' <<<"$files" || true)
[ -z "$outside" ] || fail "the package puts files outside /usr/bin and /usr/share: $outside"

# The newest entry of the changelog is the release that the package holds.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/minurix/changelog.gz | gunzip >"$out/changelog"
newest=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
[ "$newest" = "$version" ] || fail "the newest changelog entry is $newest, the package $version"

# A dependency that Debian does not have, or a misspelt one, shows here.
apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 ||
    fail "apt-get cannot install the package: $(cat "$out/apt.log")"

[ "$failures" -eq 0 ]
