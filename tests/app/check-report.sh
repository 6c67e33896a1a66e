#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The results file of --bericht, from outside: the real program played under a virtual X server
# with real key presses, ended by its "Ende" button, by Enter on it and by SIGTERM, SIGHUP and
# SIGINT, leaves one whole record in a fresh, an existing and an empty file and in one without a
# final line end; SIGKILL leaves nothing, a game without an exercise writes nothing, a full disk is told and gives
# exit status 1, and each bad path is told before any window opens, with exit status 2. Many
# writers appending at once leave every record whole, and the header once. Exits 77, which the
# tests count as skipped, without an X server, a session bus or xdotool.
# Usage: check-report.sh PROGRAM APPENDER VERSION
set -euo pipefail

skip() {
    echo "skipped: $*"
    exit 77
}

# With a session bus, as every desktop session has one: without it Qt's search for one leaves
# memory behind that the sanitized build reports.
if [ -z "${MINURIX_MIT_X:-}" ]; then
    for tool in dbus-run-session xvfb-run xdotool python3; do
        command -v "$tool" >/dev/null || skip "$tool is missing"
    done
    MINURIX_MIT_X=1 exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

program=$(realpath "$1") appender=$(realpath "$2") version=$3
pruefe="python3 $(dirname "$(realpath "${BASH_SOURCE[0]}")")/pruefe-bericht.py"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Another user may have to reach the folder; see the permission rows below.
chmod 755 "$work"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
cd "$work"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Starts the program with a results file and further options in the background, and waits for
# its window; with no window manager the X focus is set as a click into the window would.
# Sets pid and window.
starte() {
    "$program" --bericht "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --pid "$pid" --name '^Minurix$' | head -n 1)
    xdotool windowfocus --sync "$window"
}

# One exercise, posed with Enter on "neue Aufgabe" and answered with Enter by 99999, which no
# exercise of levels 1 and 2 is worth and no typical mistake explains: the game then stands at
# the second attempt, whatever was drawn. The program handles each key press in its own time,
# so each waits a moment for the last to be handled.
spiele() {
    xdotool key --window "$window" Return
    sleep 1
    xdotool type --window "$window" 99999
    xdotool key --window "$window" Return
    sleep 1
}

# "Ende" lies in the button panel at 576, 128, itself at 8, 248 with a size of 137 x 97.
klicke_ende() {
    xdotool mousemove --window "$window" 652 424 click 1
}

# Ends the game by the way given and waits for the program. Sets status.
beende() {
    case $1 in
    Ende) klicke_ende ;;
    # At the second attempt "neue Aufgabe" is disabled, so from the answer field Tab passes the
    # hidden explanation and reaches "Ende", which answers Enter itself.
    # The window may be gone before xdotool has let go of the key, which it reports as an error.
    Enter)
        xdotool key --window "$window" Tab
        xdotool key --window "$window" Return 2>/dev/null || true
        ;;
    *) kill -s "$1" "$pid" ;;
    esac
    status=0
    wait "$pid" || status=$?
}

user=$(id -un) host=$(hostname)

# The files as the games find them: missing, empty, with a record, and with a record whose line
# end is lost, as an editor may save it.
"$appender" "$work/mit-satz.csv" 1 vorher
cp "$work/mit-satz.csv" "$work/ohne-zeilenende.csv"
truncate -s -2 "$work/ohne-zeilenende.csv"
: >"$work/leer.csv"

# the end | the file | how many records it must hold afterwards
while IFS='|' read -r ende datei saetze; do
    what="a game ended by $ende into $datei"
    [ ! -e "$work/$datei" ] || cp "$work/$datei" "$work/vorher"
    [ -e "$work/$datei" ] || : >"$work/vorher"
    starte "$work/$datei" --stufe 2
    spiele
    beende "$ende"
    [ "$status" -eq 0 ] || fail "$what ended with $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "$what wrote on standard error: $(cat "$work/err")"
    if [ "$datei" = ohne-zeilenende.csv ]; then
        # What it held, its line now ended, and the record after it.
        printf '\r\n' >>"$work/vorher"
    fi
    $pruefe "$work/$datei" --saetze "$saetze" --vorher "$work/vorher" \
        --feld Startstufe=2 --feld Aufgaben=1 --feld 'Offen am Ende=1' --feld Verloren=0 \
        --feld 'Punkte am Ende=10' --feld 'Stufe am Ende=1' --feld 'Höchste Stufe=2' \
        --feld Gewonnen=nein --feld 'Falsch ohne Tipp=1' --feld Anmeldename="$user" \
        --feld Rechner="$host" --feld Version="$version" || fail "$what"
done <<TABLE
SIGTERM|neu.csv|1
SIGHUP|mit-satz.csv|2
SIGINT|ohne-zeilenende.csv|2
Ende|leer.csv|1
Enter|neu.csv|2
TABLE

# SIGKILL in the middle of a game: the record is not there, and nothing of it either.
cp "$work/mit-satz.csv" "$work/vorher"
starte "$work/mit-satz.csv"
spiele
beende SIGKILL
cmp -s "$work/vorher" "$work/mit-satz.csv" || fail "SIGKILL changed the file"

# A game without an exercise writes nothing, however it ends.
for ende in SIGTERM Ende; do
    rm -f "$work/nichts.csv"
    starte "$work/nichts.csv"
    beende "$ende"
    [ "$status" -eq 0 ] || fail "a game without an exercise ended by $ende gave $status"
    [ ! -s "$work/nichts.csv" ] || fail "a game without an exercise ended by $ende wrote a record"
done

# A full disk at the end: told on standard error, and exit status 1 after a normal end.
starte /dev/full
spiele
beende SIGTERM
[ "$status" -eq 1 ] || fail "a game into /dev/full ended with $status, expected 1"
grep -qx 'minurix: Das Ergebnis dieses Spiels ließ sich nicht in „/dev/full“ schreiben: auf dem Laufwerk ist kein Platz mehr.' \
    "$work/err" || fail "a game into /dev/full wrote '$(cat "$work/err")' on standard error"

# Bad paths are told before the window opens. As root every file may be written, so the rows
# about permissions run as the user nobody there.
mkdir -m 555 "$work/gesperrt"
touch "$work/schreibgeschuetzt.csv" && chmod 444 "$work/schreibgeschuetzt.csv"
als_schueler=()
if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 700 "$work/runtime-nobody"
    chown nobody "$work/runtime-nobody"
    als_schueler=(setpriv --reuid=nobody --regid=nogroup --clear-groups --
        env XDG_RUNTIME_DIR="$work/runtime-nobody")
fi
# --bericht's value | run as the pupil | standard error
while IFS='|' read -r pfad schueler err; do
    runner=()
    [ "$schueler" = nein ] || runner=("${als_schueler[@]}")
    status=0
    QT_QPA_PLATFORM=offscreen timeout 20 "${runner[@]}" "$program" --bericht "$pfad" \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "--bericht '$pfad' ended with $status, expected 2"
    [ "$(cat "$work/err")" = "minurix: $err" ] ||
        fail "--bericht '$pfad' wrote '$(cat "$work/err")', expected 'minurix: $err'"
done <<TABLE
|nein|Der Name der Berichtsdatei ist leer.
$work/fehlt/bericht.csv|nein|Den Ordner „$work/fehlt“ für die Berichtsdatei gibt es nicht.
$work|nein|Die Berichtsdatei „$work“ ist ein Ordner, keine Datei.
$work/gesperrt/bericht.csv|ja|Die Berichtsdatei „$work/gesperrt/bericht.csv“ darf nicht beschrieben werden: es fehlt die Berechtigung.
$work/schreibgeschuetzt.csv|ja|Die Berichtsdatei „$work/schreibgeschuetzt.csv“ darf nicht beschrieben werden: es fehlt die Berechtigung.
TABLE
[ ! -e "$work/gesperrt/bericht.csv" ] || fail "a bad path left a file behind"

# A class at once: 16 writers appending 50 records each to one file.
for writer in $(seq 16); do
    "$appender" "$work/klasse.csv" 50 "rechner-$writer" &
done
for job in $(jobs -p); do
    wait "$job" || fail "a writer of the race failed"
done
$pruefe "$work/klasse.csv" --saetze 800 --je-rechner 50 || fail "the race of 16 writers"

[ "$failures" -eq 0 ]
