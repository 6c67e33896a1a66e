#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop finds there: every file in
# its place, the menu entry and the metadata accepted by their validators, the files naming each
# other (program, menu entry, icon, metadata) as they are really called, and the installed
# program loading the installed explanation text, also from a copy of the tree in another folder,
# and the menu entry's actions starting the program at their levels.
# Usage: check-install.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3

# Without symbolic links in it, so that paths compare as the program sees them.
root=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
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
share/man/man6/minurix.6.gz|-s
share/man/de/man6/minurix.6.gz|-s
share/doc/minurix/copyright|-s
share/doc/minurix/changelog.gz|-s
share/lintian/overrides/minurix|-s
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

# A key of the entry's main group, or of the group given.
entry() { sed -n "/^\[${2:-Desktop Entry}\]\$/,/^\[/s/^$1=//p" "$desktop"; }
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

# The desktop actions start the game at a level: each names its level and runs the program with
# --stufe and that level, which the installed program takes and starts its window with; split as
# a desktop splits an Exec line without quotes, at the blanks.
export XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
IFS=';' read -r -a actions <<<"$(entry Actions)"
[ "${actions[*]}" = "stufe2 stufe3 stufe4" ] ||
    fail "the desktop actions are '${actions[*]}', expected stufe2, stufe3 and stufe4"
for action in "${actions[@]}"; do
    level=${action#stufe}
    name=$(entry Name "Desktop Action $action")
    exec_line=$(entry Exec "Desktop Action $action")
    [[ $name == "Ab Stufe $level üben"* ]] || fail "action $action is named '$name'"
    read -r -a words <<<"$exec_line"
    [ "${words[*]}" = "minurix --stufe $level" ] ||
        fail "action $action runs '$exec_line', expected 'minurix --stufe $level'"
    status=0
    QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/${words[0]}" "${words[@]:1}" \
        >/dev/null 2>"$root/stderr" </dev/null || status=$?
    [ "$status" -eq 124 ] ||
        fail "action $action ended with $status instead of opening its window: $(cat "$root/stderr")"
done

# The first minurix.txt that a program opens, seen from outside: the program runs offscreen under
# strace, which logs the files it opens, and is stopped once it has opened a minurix.txt. Only the
# main thread is traced: it loads the text, and a single traced thread keeps every line whole.
# Prints nothing when the program opened none within a minute or ended before.
# Usage: opened_text PROGRAM WORKING_DIR
opened_text() {
    local log=$root/openat.log pidfile=$root/pid
    rm -f "$log" "$pidfile"
    (cd "$2" && QT_QPA_PLATFORM=offscreen exec strace --successful-only -qq -e trace=openat \
        -o "$log" sh -c 'echo $$ >"$0" && exec "$1"' "$pidfile" "$1") </dev/null 2>"$root/stderr" &
    local tracer=$!
    for _ in $(seq 600); do
        grep -q 'minurix\.txt"' "$log" 2>/dev/null && break
        kill -0 "$tracer" 2>/dev/null || break
        sleep 0.1
    done
    if [ -s "$pidfile" ]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
    wait "$tracer" || true
    sed -n 's/^openat([^"]*"\([^"]*minurix\.txt\)".*) = [0-9][0-9]*$/\1/p' "$log" | head -n 1
}

command -v strace >/dev/null || fail "strace is not installed"
moved=$root/elsewhere/minurix
mkdir -p "$root/empty" "$root/own" "$(dirname "$moved")"
cp -a "$prefix" "$moved"
echo "Eine eigene Erklaerung" >"$root/own/minurix.txt"
# program | working directory | the explanation it must load
while IFS='|' read -r program workdir expected; do
    loaded=$(opened_text "$program" "$workdir")
    [ "$loaded" = "$expected" ] ||
        fail "$program started in $workdir loaded '${loaded:-nothing}', expected '$expected'" \
            "$(cat "$root/stderr")"
done <<TABLE
$prefix/bin/minurix|$root/empty|$prefix/share/minurix/minurix.txt
$moved/bin/minurix|$root/empty|$moved/share/minurix/minurix.txt
$moved/bin/minurix|$root/own|$root/own/minurix.txt
TABLE

[ "$failures" -eq 0 ]
