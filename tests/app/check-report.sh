#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The results file of --bericht, from outside: the real program played under a virtual X server with
# real key presses, ended by its "Ende" button, by Enter on it and by SIGTERM, SIGHUP and SIGINT,
# leaves one whole record in a fresh, an existing and an empty file and in one without a final line
# end, at a path that is not UTF-8, and in the file that the path names at the end when the teacher
# has made the file anew or an editor has saved over it during the game; SIGKILL leaves nothing, a
# game without an exercise writes nothing, a full disk is told and gives exit status 1, and each bad
# path is told before any window opens, with exit status 2. The focus given by --uebe stands in the
# record. A pupil plays into the teacher's file in a class folder with the sticky bit. A lock that
# another program keeps and a sync or close that fails are told, with exit status 1 and the record
# on standard error, and so is a link put in place of the file or of the class folder during the
# game, which is not followed; a file system without locks still gets the record, with a warning.
# Many writers appending at once leave every record whole, and the header once. The game is followed on the
# accessibility bus, as a screen reader follows it, so that each key press and signal comes once the
# game has handled the last. Exits 77, which the tests count as skipped, without an X server, a
# session bus, xdotool or the AT-SPI bindings for Python, and also when no row failed but a row
# could not run here: without strace, or without root.
# Usage: check-report.sh PROGRAM APPENDER VERSION
set -euo pipefail
# strerror's words in the messages are English there, and a path's bytes meet a UTF-8 locale,
# as on a desktop.
export LC_ALL=C.UTF-8

skip() {
    echo "skipped: $*"
    exit 77
}

# With a session bus, as every desktop session has one: without it Qt's search for one leaves
# memory behind that the sanitized build reports. The X server must not reset when its last
# client leaves: it does so when it gets to the end of the last game, and a game that has just
# connected, the next one, is then turned away.
# The Python that the Debian packages of the AT-SPI bindings are for.
atspi_python=/usr/bin/python3
if [ -z "${MINURIX_MIT_X:-}" ]; then
    for tool in dbus-run-session dbus-send Xvfb xdotool python3; do
        command -v "$tool" >/dev/null || skip "$tool is missing"
    done
    "$atspi_python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
        skip "no AT-SPI for Python (python3-gi, gir1.2-atspi-2.0)"
    # An X server of the run's own, on the display that it finds free itself.
    mit_anzeige="$(dirname "$(realpath "$0")")/../../scripts/mit-anzeige"
    MINURIX_MIT_X=1 exec dbus-run-session -- \
        "$mit_anzeige" -screen 0 1024x768x24 -noreset -- "$0" "$@"
fi

program=$(realpath "$1") appender=$(realpath "$2") version=$3
hier=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
pruefe="python3 $hier/pruefe-bericht.py"

work=$(mktemp -d)
# The lock's holder and the kernel's setting are put back also when a row fails on the way.
halter='' schutz=/proc/sys/fs/protected_regular schutz_vorher=''
aufraeumen() {
    [ -z "$halter" ] || kill "$halter" 2>/dev/null || true
    [ -z "$schutz_vorher" ] || echo "$schutz_vorher" >"$schutz"
    rm -rf "$work"
}
trap aufraeumen EXIT
# Another user may have to reach the folder and run the program from it: the clone itself may
# lie where only its owner may enter. See the rows that run as the pupil below.
chmod 755 "$work"
install -d -m 755 "$work/bin"
cp "$program" "$work/bin/minurix"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
cd "$work"

# The accessibility bus is started through the session bus, as a running screen reader leaves
# it, with its socket in this run's own runtime folder, apart from any other run's; the games
# started from here then show themselves on it.
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.UpdateActivationEnvironment \
    dict:string:string:XDG_RUNTIME_DIR,"$XDG_RUNTIME_DIR" >/dev/null
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null 2>&1 || skip "the accessibility bus does not start"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Rows that cannot run here; the test then counts as skipped, unless another row failed.
skipped=0
skip_row() { echo "skipped: $*"; skipped=$((skipped + 1)); }

# What starts the game; a row may run it under strace or as the pupil.
spieler=("$program")

# The game's own process: the one started, or its child where spieler runs it through another
# program. Empty until it is there.
spielprozess() {
    if [ "$(ps -o comm= -p "$pid" || true)" = minurix ]; then
        echo "$pid"
    else
        pgrep -x -P "$pid" minurix || true
    fi
}

# Ends the game that starte started, and what started it, where a row cannot go on with it.
breche_ab() {
    local spiel
    spiel=$(spielprozess)
    kill -s KILL $spiel "$pid" 2>/dev/null || true
    wait "$pid" || true
}

# Starts the game with a results file and further options in the background, and waits for
# its window, at most a minute; with no window manager the X focus is set as a click into the
# window would. Sets pid, of what was started, and window; fails the row and ends the game when
# no window comes or it cannot be given the focus, so that no stray window takes later keys.
starte() {
    "${spieler[@]}" --bericht "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    local spiel='' versuch
    for versuch in $(seq 600); do
        spiel=$(spielprozess)
        [ -z "$spiel" ] && kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    window=''
    [ -z "$spiel" ] ||
        window=$(timeout 60 xdotool search --sync --pid "$spiel" --name '^Minurix$' | head -n 1 ||
            true)
    if [ -z "$window" ]; then
        breche_ab
        fail "the game into $1 showed no window: $(cat "$work/err")"
        return 1
    fi
    if ! timeout 60 xdotool windowfocus --sync "$window"; then
        breche_ab
        fail "the game into $1 could not be given the focus: $(cat "$work/err")"
        return 1
    fi
}

# Waits until the game has come to the state that warte-auf-spiel.py names; fails the row and
# ends the game when it does not.
warte_auf() {
    if ! "$atspi_python" "$hier/warte-auf-spiel.py" "$(spielprozess)" "$1"; then
        breche_ab
        fail "the game was not $1: $(cat "$work/err")"
        return 1
    fi
}

# One exercise, posed with Enter on "neue Aufgabe" and answered with Enter by 99999, which no
# exercise of levels 1 and 2 is worth and no typical mistake explains: the game then stands at
# the second attempt, whatever was drawn. The answer is typed once the exercise is posed, as an
# Enter in the middle of the generation checks nothing, and the row goes on once it is checked.
spiele() {
    xdotool key --window "$window" Return
    warte_auf gestellt || return 1
    xdotool type --window "$window" 99999
    xdotool key --window "$window" Return
    warte_auf geprueft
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
    # The window may be gone before xdotool has let go of the key, which it reports as an error;
    # then the key is let go of on its own, or it would repeat into the next game.
    Enter)
        xdotool key --window "$window" Tab
        xdotool key --window "$window" Return 2>/dev/null || xdotool keyup Return
        ;;
    *) kill -s "$1" "$pid" ;;
    esac
    status=0
    wait "$pid" || status=$?
}

user=$(id -un) host=$(hostname)
# What the record of a game played by spiele at level 2 says, but for the player's name.
felder=(--feld Startstufe=2 --feld Aufgaben=1 --feld 'Offen am Ende=1' --feld Verloren=0
    --feld 'Punkte am Ende=10' --feld 'Stufe am Ende=1' --feld 'Höchste Stufe=2'
    --feld Gewonnen=nein --feld 'Falsch ohne Tipp=1' --feld Rechner="$host"
    --feld Version="$version")
# And of a game at level 2 whose one exercise was posed and never checked.
gestellt_felder=(--feld Startstufe=2 --feld Aufgaben=1 --feld 'Offen am Ende=1' --feld Verloren=0
    --feld 'Punkte am Ende=12' --feld 'Stufe am Ende=2' --feld 'Höchste Stufe=2'
    --feld Gewonnen=nein --feld 'Falsch ohne Tipp=0' --feld Rechner="$host"
    --feld Version="$version")

# Checks that the game's standard error holds the record after one line of message, whole and
# of the game played: a record that the file did not take is still in the session's log.
pruefe_satz_auf_stderr() {
    local what=$1
    [ "$(wc -l <"$work/err")" -eq 2 ] || fail "$what wrote $(wc -l <"$work/err") lines, expected 2"
    local satz
    satz=$(sed -n 's/^minurix: Der Datensatz dieses Spiels: //p' "$work/err")
    [ -n "$satz" ] || fail "$what left no record on standard error: $(cat "$work/err")"
    # The file's beginning, then the record as the file would hold it.
    { head -n 1 "$work/ein-satz.csv" && printf '%s\r\n' "$satz"; } >"$work/satz-auf-stderr.csv"
    $pruefe "$work/satz-auf-stderr.csv" --saetze 1 "${felder[@]}" --feld Anmeldename="$user" ||
        fail "$what: the record on standard error"
}

# What befalls the file during a game: the teacher removes it and makes it anew, or an editor
# saves over it, which leaves the old file under another name.
veraendere() {
    case $2 in
    -) ;;
    'neu angelegt') rm "$1" && install -m 666 /dev/null "$1" ;;
    ersetzt) mv "$1" "$1.alt" && cp "$1.alt" "$1" ;;
    esac
}

# The files as the games find them: missing, empty, with a record, and with a record whose line
# end is lost, as an editor may save it; and a class folder whose name is Latin-1, not UTF-8.
"$appender" "$work/mit-satz.csv" 1 vorher
cp "$work/mit-satz.csv" "$work/ein-satz.csv"
cp "$work/mit-satz.csv" "$work/ohne-zeilenende.csv"
truncate -s -2 "$work/ohne-zeilenende.csv"
: >"$work/leer.csv"
cp "$work/mit-satz.csv" "$work/neu-angelegt.csv"
cp "$work/mit-satz.csv" "$work/ersetzt.csv"
latin1=$'\xe4'
mkdir "$work/klasse-$latin1"

# the end | the file | what befalls it during the game | how many records it must hold afterwards
while IFS='|' read -r ende datei dazwischen saetze; do
    what="a game ended by $ende into $datei"
    [ "$dazwischen" = - ] || what+=" ($dazwischen during the game)"
    starte "$work/$datei" --stufe 2 && spiele || continue
    veraendere "$work/$datei" "$dazwischen"
    cp "$work/$datei" "$work/vorher"
    beende "$ende"
    [ "$status" -eq 0 ] || fail "$what ended with $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "$what wrote on standard error: $(cat "$work/err")"
    if [ "$datei" = ohne-zeilenende.csv ]; then
        # What it held, its line now ended, and the record after it.
        printf '\r\n' >>"$work/vorher"
    fi
    $pruefe "$work/$datei" --saetze "$saetze" --vorher "$work/vorher" "${felder[@]}" \
        --feld Anmeldename="$user" || fail "$what"
    if [ "$dazwischen" = ersetzt ]; then
        cmp -s "$work/vorher" "$work/$datei.alt" || fail "$what changed the old file"
    fi
done <<TABLE
SIGTERM|neu.csv|-|1
SIGHUP|mit-satz.csv|-|2
SIGINT|ohne-zeilenende.csv|-|2
Ende|leer.csv|-|1
Enter|neu.csv|-|2
Ende|neu-angelegt.csv|neu angelegt|1
Ende|ersetzt.csv|ersetzt|2
Ende|klasse-$latin1/bericht.csv|-|1
TABLE
[ "$(find "$work" -maxdepth 1 -name 'klasse-*' | wc -l)" -eq 1 ] ||
    fail "a game into a folder whose name is not UTF-8 made a folder of another name"

# The teacher's focus reaches the game from the command line: the record names its kinds as
# given.
what="a game with a focus"
if starte "$work/schwerpunkt.csv" --stufe 2 --uebe reihenfolge,minus-negativ && spiele; then
    beende Ende
    [ "$status" -eq 0 ] || fail "$what ended with $status: $(cat "$work/err")"
    $pruefe "$work/schwerpunkt.csv" --saetze 1 "${felder[@]}" --feld Anmeldename="$user" \
        --feld Schwerpunkt=reihenfolge,minus-negativ || fail "$what"
fi

# A link put in place of the file or of the class folder during the game, to another's: the game
# does not follow it, says so, ends with status 1 and leaves its record on standard error; what
# the link points at stays as it was.
cp "$work/ein-satz.csv" "$work/verlinkt.csv"
cp "$work/ein-satz.csv" "$work/fremd.csv"
mkdir "$work/verlinkt" "$work/fremd"
# --bericht's value | the link's target | the first line on standard error
while IFS='|' read -r pfad ziel meldung; do
    what="a game whose $pfad became a link during the game"
    starte "$work/$pfad" --stufe 2 && spiele || continue
    rm -rf "${work:?}/${pfad%/}"
    ln -s "$work/$ziel" "$work/${pfad%/}"
    beende Ende
    [ "$status" -eq 1 ] || fail "$what ended with $status, expected 1: $(cat "$work/err")"
    [ "$(head -n 1 "$work/err")" = "minurix: $meldung" ] ||
        fail "$what wrote '$(cat "$work/err")' on standard error"
    pruefe_satz_auf_stderr "$what"
done <<TABLE
verlinkt.csv|fremd.csv|Die Berichtsdatei „$work/verlinkt.csv“ ist eine Verknüpfung; das Spiel schreibt nur unter dem eigenen Pfad der Datei.
verlinkt/|fremd|Der Ordner „$work/verlinkt/“ für die Berichte ist eine Verknüpfung; das Spiel schreibt nur unter dem eigenen Pfad des Ordners.
TABLE
cmp -s "$work/ein-satz.csv" "$work/fremd.csv" || fail "a game wrote through a link to a file"
[ -z "$(ls -A "$work/fremd")" ] || fail "a game wrote through a link to a folder"

# Another program keeps the lock when the game ends: the game waits a bounded time, then says
# so, ends with status 1 and leaves its record on standard error; the file stays as it was. The
# holder writes its process number only once it has the lock, and keeps it far longer than the
# game waits.
cp "$work/ein-satz.csv" "$work/belegt.csv"
flock "$work/belegt.csv" sh -c 'echo $$ >"$0" && exec sleep 600' "$work/halter" \
    </dev/null >/dev/null 2>&1 &
halter_flock=$!
for versuch in $(seq 600); do
    [ ! -s "$work/halter" ] || break
    sleep 0.1
done
what="a game ended while another program holds the lock"
if ! halter=$(cat "$work/halter" 2>/dev/null); then
    fail "the lock's holder for the row of $what never got the lock"
elif starte "$work/belegt.csv" --stufe 2 && spiele; then
    klicke_ende
    # Far beyond any bounded wait: a game that waits for the lock without bound is stopped.
    if ! timeout 120 tail --pid="$pid" -f /dev/null; then
        fail "$what did not end within two minutes"
        kill -s KILL "$pid"
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 1 ] || fail "$what ended with $status, expected 1: $(cat "$work/err")"
    [ "$(head -n 1 "$work/err")" = "minurix: Die Berichtsdatei „$work/belegt.csv“ ist seit 5 Sekunden von einer anderen Anwendung gesperrt; das Ergebnis dieses Spiels steht nicht darin." ] ||
        fail "$what wrote '$(cat "$work/err")' on standard error"
    pruefe_satz_auf_stderr "$what"
    cmp -s "$work/ein-satz.csv" "$work/belegt.csv" || fail "$what changed the file"
fi
[ -z "$halter" ] || kill "$halter" 2>/dev/null || true
wait "$halter_flock" || true
halter=''

# The drive fails at the end, by faults that strace injects into the program's calls on the
# results file alone: a file system without locks still gets the record, with a warning; a
# sync or a close that fails, as a full quota or a lost share reports it, is told as a failed
# write, with the record on standard error. LeakSanitizer cannot work under a tracer, so the
# sanitized build runs these rows without it.
# the call | the error strace gives | exit status | standard error's first line
while IFS='|' read -r aufruf fehler erwartet meldung; do
    what="a game whose $aufruf fails with $fehler"
    if ! command -v strace >/dev/null; then
        skip_row "$what: strace is missing"
        continue
    fi
    cp "$work/ein-satz.csv" "$work/gestoert.csv"
    spieler=(env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
        strace -f --seccomp-bpf -o /dev/null -P "$(realpath "$work/gestoert.csv")"
        -e trace="$aufruf" -e inject="$aufruf:error=$fehler" -- "$program")
    starte "$work/gestoert.csv" --stufe 2 && spiele || continue
    beende Ende
    [ "$status" -eq "$erwartet" ] ||
        fail "$what ended with $status, expected $erwartet: $(cat "$work/err")"
    [ "$(head -n 1 "$work/err")" = "minurix: $meldung" ] ||
        fail "$what wrote '$(cat "$work/err")' on standard error, expected 'minurix: $meldung'"
    if [ "$erwartet" -eq 0 ]; then
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what wrote more: $(cat "$work/err")"
        $pruefe "$work/gestoert.csv" --saetze 2 --vorher "$work/ein-satz.csv" "${felder[@]}" \
            --feld Anmeldename="$user" || fail "$what"
    else
        pruefe_satz_auf_stderr "$what"
    fi
done <<TABLE
flock|ENOLCK|0|Die Berichtsdatei „$work/gestoert.csv“ lässt sich nicht sperren (No locks available); das Ergebnis steht trotzdem darin.
flock|EOPNOTSUPP|0|Die Berichtsdatei „$work/gestoert.csv“ lässt sich nicht sperren (Operation not supported); das Ergebnis steht trotzdem darin.
fsync|EDQUOT|1|Das Ergebnis dieses Spiels ließ sich nicht in „$work/gestoert.csv“ schreiben: auf dem Laufwerk ist kein Platz mehr.
fsync|EIO|1|Das Ergebnis dieses Spiels ließ sich nicht in „$work/gestoert.csv“ schreiben: Input/output error.
close|EIO|1|Das Ergebnis dieses Spiels ließ sich nicht in „$work/gestoert.csv“ schreiben: Input/output error.
TABLE
spieler=("$program")

# SIGKILL in the middle of a game: the record is not there, and nothing of it either.
cp "$work/mit-satz.csv" "$work/vorher"
if starte "$work/mit-satz.csv" && spiele; then
    beende SIGKILL
    cmp -s "$work/vorher" "$work/mit-satz.csv" || fail "SIGKILL changed the file"
fi

# A game without an exercise writes nothing, however it ends.
for ende in SIGTERM Ende; do
    rm -f "$work/nichts.csv"
    starte "$work/nichts.csv" || continue
    beende "$ende"
    [ "$status" -eq 0 ] || fail "a game without an exercise ended by $ende gave $status"
    [ ! -s "$work/nichts.csv" ] || fail "a game without an exercise ended by $ende wrote a record"
done

# A full disk at the end: told on standard error, and exit status 1 after a normal end.
if starte /dev/full && spiele; then
    beende SIGTERM
    [ "$status" -eq 1 ] || fail "a game into /dev/full ended with $status, expected 1"
    grep -qx 'minurix: Das Ergebnis dieses Spiels ließ sich nicht in „/dev/full“ schreiben: auf dem Laufwerk ist kein Platz mehr.' \
        "$work/err" || fail "a game into /dev/full wrote '$(cat "$work/err")' on standard error"
fi

# As root every file may be written, so the pupil is the user nobody there, with a home and a
# runtime folder and a session bus of its own, as in a desktop session; without a home,
# fontconfig complains that it has nowhere to keep its cache. The run's X server has no cookie:
# it listens on its local socket only, for every user of the machine. The program it
# runs is the copy in the work folder. Its game is not on this accessibility bus, so the
# pupil's rows pose an exercise and end by "Ende", which the window handles after the Enter.
als_schueler=("$program")
if [ "$(id -u)" -eq 0 ]; then
    install -d -m 700 -o nobody "$work/home-nobody" "$work/runtime-nobody"
    als_schueler=(setpriv --reuid=nobody --regid=nogroup --clear-groups --
        env HOME="$work/home-nobody" XDG_RUNTIME_DIR="$work/runtime-nobody"
        dbus-run-session -- "$work/bin/minurix")
fi

# A class folder as the README sets it up: made by root with the sticky bit, and the shared file
# put in for all to write; the pupil plays into it. Debian 12 ships fs.protected_regular=2, under
# which the kernel refuses O_CREAT on a file in such a folder that neither the opener nor the
# folder's owner owns: a teacher's file, where root made the folder. The rows set it to 2 and
# put the old value back. Without root there is no other user to play the pupil.
klassenordner() {
    install -d -m 1777 "$work/klasse"
    spieler=("${als_schueler[@]}")
    # whose the shared file is: the folder's owner, or a teacher, any other user
    for lehrer in root daemon; do
        what="a pupil's game into a file of $lehrer in a sticky class folder"
        install -m 666 -o "$lehrer" /dev/null "$work/klasse/$lehrer.csv"
        starte "$work/klasse/$lehrer.csv" --stufe 2 || continue
        xdotool key --window "$window" Return
        beende Ende
        [ "$status" -eq 0 ] || fail "$what ended with $status: $(cat "$work/err")"
        [ ! -s "$work/err" ] || fail "$what wrote on standard error: $(cat "$work/err")"
        $pruefe "$work/klasse/$lehrer.csv" --saetze 1 "${gestellt_felder[@]}" \
            --feld Anmeldename=nobody || fail "$what"
    done
    spieler=("$program")
}
if [ "$(id -u)" -ne 0 ]; then
    skip_row "the sticky class folder: not root, so the pupil cannot be another user"
else
    # Another run of this test, of another clone or build, may come here at the same time: one
    # at a time, so that each puts back the value that it found.
    exec {schutzsperre}>>/tmp/minurix-protected-regular.lock
    flock "$schutzsperre"
    if ! schutz_vorher=$(cat "$schutz" 2>/dev/null) || ! { echo 2 >"$schutz"; } 2>/dev/null; then
        schutz_vorher=''
        skip_row "the sticky class folder: fs.protected_regular cannot be set to 2 here"
    else
        klassenordner
        echo "$schutz_vorher" >"$schutz"
        schutz_vorher=''
    fi
    exec {schutzsperre}>&-
fi

# Bad paths are told before the window opens.
mkdir -m 555 "$work/gesperrt"
touch "$work/schreibgeschuetzt.csv" && chmod 444 "$work/schreibgeschuetzt.csv"
ln -s "$work/fehlt.csv" "$work/verweis.csv"
# --bericht's value | run as the pupil | standard error
while IFS='|' read -r pfad schueler err; do
    runner=("$program")
    [ "$schueler" = nein ] || runner=("${als_schueler[@]}")
    status=0
    QT_QPA_PLATFORM=offscreen timeout 20 "${runner[@]}" --bericht "$pfad" \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "--bericht '$pfad' ended with $status, expected 2"
    [ "$(cat "$work/err")" = "minurix: $err" ] ||
        fail "--bericht '$pfad' wrote '$(cat "$work/err")', expected 'minurix: $err'"
done <<TABLE
|nein|Der Name der Berichtsdatei ist leer.
$work/fehlt/bericht.csv|nein|Den Ordner „$work/fehlt“ für die Berichtsdatei gibt es nicht.
$work/fehlt/|nein|Den Ordner „$work/fehlt/“ für die Berichte gibt es nicht.
$work/schreibgeschuetzt.csv/|nein|„$work/schreibgeschuetzt.csv/“ ist kein Ordner.
$work/gesperrt|ja|In den Ordner „$work/gesperrt“ darf dieses Spiel nicht schreiben: es fehlt die Berechtigung.
$work/fehlt-$latin1/bericht.csv|nein|Den Ordner „$work/fehlt-$latin1“ für die Berichtsdatei gibt es nicht.
$work/verweis.csv|nein|Die Berichtsdatei „$work/verweis.csv“ ist eine Verknüpfung; das Spiel schreibt nur unter dem eigenen Pfad der Datei.
$work/gesperrt/bericht.csv|ja|Die Berichtsdatei „$work/gesperrt/bericht.csv“ darf nicht beschrieben werden: es fehlt die Berechtigung.
$work/schreibgeschuetzt.csv|ja|Die Berichtsdatei „$work/schreibgeschuetzt.csv“ darf nicht beschrieben werden: es fehlt die Berechtigung.
TABLE
[ -z "$(ls -A "$work/gesperrt")" ] || fail "a bad path left a file behind"

# A class at once: 16 writers appending 50 records each to one file.
for writer in $(seq 16); do
    "$appender" "$work/klasse.csv" 50 "rechner-$writer" &
done
for job in $(jobs -p); do
    wait "$job" || fail "a writer of the race failed"
done
$pruefe "$work/klasse.csv" --saetze 800 --je-rechner 50 || fail "the race of 16 writers"

[ "$failures" -eq 0 ] || exit 1
[ "$skipped" -eq 0 ] || exit 77
