#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: every file in
# its place, the menu entry and the metadata accepted by their validators, and the files naming
# each other (program, menu entry, icon, metadata) as they are really called.
# Usage: check-install.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

metainfo=share/metainfo/de.belvorn.minurix.metainfo.xml
# path | test(1) flag that the file must pass
while IFS='|' read -r path flag; do
    [ -e "$prefix/$path" ] || { fail "$path is not installed"; continue; }
    [ "$flag" "$prefix/$path" ] || fail "$path fails test $flag"
done <<TABLE
bin/minurix|-x
share/applications/minurix.desktop|-s
$metainfo|-s
share/icons/hicolor/scalable/apps/minurix.svg|-s
share/minurix/minurix.txt|-s
TABLE
[ "$failures" -eq 0 ] || exit 1

desktop=$prefix/share/applications/minurix.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/minurix.svg

# desktop-file-validate exits 0 on warnings and hints; we take those as failures too.
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] ||
    fail "desktop-file-validate: $report"
appstreamcli validate --no-net --pedantic "$prefix/$metainfo" >/dev/null 2>&1 ||
    fail "appstreamcli: $(appstreamcli validate --no-net --pedantic "$prefix/$metainfo" 2>&1)"
if xmllint --noout "$icon" 2>/dev/null; then
    [ "$(xmllint --xpath 'local-name(/*)' "$icon")" = svg ] || fail "the icon's root is not <svg>"
else
    fail "the icon is not well-formed XML: $(xmllint --noout "$icon" 2>&1)"
fi

entry() { sed -n "s/^$1=//p" "$desktop"; }
meta() { xmllint --xpath "string($1)" "$prefix/$metainfo"; }
# what is named | the name | what it must be
while IFS='|' read -r what name expected; do
    [ "$name" = "$expected" ] || fail "$what is '$name', expected '$expected'"
done <<TABLE
Exec of the menu entry|$(entry Exec)|minurix
Icon of the menu entry|$(entry Icon)|$(basename "$icon" .svg)
metadata id|$(meta /component/id).metainfo.xml|$(basename "$metainfo")
metadata launchable|$(meta '/component/launchable[@type="desktop-id"]')|$(basename "$desktop")
metadata binary|$(meta /component/provides/binary)|minurix
newest release in the metadata|$(meta '/component/releases/release[1]/@version')|$version
TABLE

[ "$failures" -eq 0 ]
