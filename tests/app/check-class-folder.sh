#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The class folder as the README sets it up, tried by three users that need no account: the
# teacher, who owns the folder, and two pupils. Each pupil's game leaves a record that the
# teacher reads and collects, and that the other pupil can neither list, read, change, rename
# nor remove, whatever the umask. Many machines writing at once leave every record whole, and a
# drive that fails at the end leaves no temporary file behind. Exits 77, which the tests count
# as skipped, when not run as root: there are no other users then.
# Usage: check-class-folder.sh PROGRAM ABLEGER
set -euo pipefail
export LC_ALL=C.UTF-8

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not root, so no other user can play the teacher and the pupils"
command -v setpriv >/dev/null || skip "setpriv is missing"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The users must reach the folder and run the programs from it: the clone itself may lie where
# only its owner may enter.
chmod 755 "$work"
install -d -m 755 "$work/bin"
cp "$1" "$work/bin/minurix"
cp "$2" "$work/bin/ablegen"
pruefe="python3 $(dirname "$(realpath "${BASH_SOURCE[0]}")")/pruefe-bericht.py"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/klassenbenutzer.sh"

ordner=$work/7b
install -d -m 3773 -o "$lehrerin" -g "$lehrer" "$ordner"

# Each pupil plays a game on a machine of the class; ben's umask would keep every file to
# himself.
als "$anna" "$work/bin/ablegen" "$ordner/" 1 pc01 || fail "anna's record was not written"
als "$ben" sh -c 'umask 077 && exec "$@"' - "$work/bin/ablegen" "$ordner" 1 pc02 ||
    fail "ben's record was not written"
satz_von() { find "$ordner" -maxdepth 1 -type f -user "$1" -name '*.csv'; }
anna_satz=$(satz_von "$anna") ben_satz=$(satz_von "$ben")
if [ -z "$anna_satz" ] || [ -z "$ben_satz" ]; then
    fail "a pupil's record is missing: $(ls -la "$ordner")"
    exit 1
fi
for satz in "$anna_satz" "$ben_satz"; do
    [ "$(stat -c '%a %g' "$satz")" = "640 $lehrer" ] ||
        fail "$satz has mode and group $(stat -c '%a %g' "$satz"), expected 640 $lehrer"
    $pruefe "$satz" --saetze 1 --feld Aufgaben=1 || fail "$satz is no whole record"
done
[ "$(find "$ordner" -mindepth 1 | wc -l)" -eq 2 ] ||
    fail "more than the records: $(ls -la "$ordner")"

# Whether a user can do a thing; the table says what each may.
kann() {
    local wer=$1
    shift
    als "$wer" "$@" </dev/null >/dev/null 2>&1
}
# who | what | the command, with <a> and <b> for anna's and ben's record, <o> for the folder |
# allowed
while IFS='|' read -r wer was befehl erlaubt; do
    befehl=${befehl//<a>/$anna_satz}
    befehl=${befehl//<b>/$ben_satz}
    befehl=${befehl//<o>/$ordner}
    read -r -a teile <<<"$befehl"
    ergebnis=nein
    if kann "${!wer}" "${teile[@]}"; then ergebnis=ja; fi
    [ "$ergebnis" = "$erlaubt" ] || fail "$wer: $was: $ergebnis, expected $erlaubt"
    echo "$wer: $was: $ergebnis"
done <<'TABLE'
anna|list the folder|ls <o>|nein
anna|read ben's record|cat <b>|nein
anna|change ben's record|sh -c echo>><b>|nein
anna|rename ben's record|mv <b> <o>/weg.csv|nein
anna|remove ben's record|rm -f <b>|nein
anna|put her record in place of ben's|mv <a> <b>|nein
anna|read her own record|cat <a>|ja
ben|read anna's record|cat <a>|nein
ben|remove anna's record|rm -f <a>|nein
lehrerin|list the folder|ls <o>|ja
lehrerin|read anna's record|cat <a>|ja
lehrerin|read ben's record|cat <b>|ja
lehrerin|change ben's record|sh -c echo>><b>|nein
TABLE
# The commands of the table that must fail left both records as they were.
for satz in "$anna_satz" "$ben_satz"; do
    $pruefe "$satz" --saetze 1 --feld Aufgaben=1 || fail "$satz was changed"
done

# The teacher collects the class's records; a pupil cannot, as he cannot list the folder.
status=0
als "$lehrerin" "$work/bin/minurix" --sammle "$ordner" >"$work/7b.csv" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "the teacher's collection ended with $status: $(cat "$work/err")"
$pruefe "$work/7b.csv" --saetze 2 --je-rechner 1 || fail "the teacher's collection"
status=0
als "$anna" "$work/bin/minurix" --sammle "$ordner" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a pupil's collection ended with $status, expected 2"
grep -q 'lässt sich nicht lesen: Permission denied' "$work/err" ||
    fail "a pupil's collection wrote '$(cat "$work/err")'"
kann "$lehrerin" rm -f "$anna_satz" || fail "the teacher cannot remove a record of her folder"

# A class at once: 16 machines writing 20 records each; then the collection in the order of
# the records' start, one header.
for rechner in $(seq 16); do
    als "$ben" "$work/bin/ablegen" "$ordner" 20 "rechner-$rechner" &
done
for job in $(jobs -p); do
    wait "$job" || fail "a writer of the race failed"
done
als "$lehrerin" "$work/bin/minurix" --sammle "$ordner" >"$work/7b.csv" || fail "the collection"
$pruefe "$work/7b.csv" --saetze 321 || fail "the collection after the race"
python3 - "$work/7b.csv" <<'PYTHON' || fail "the collection is not in the order of the start"
import csv, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    beginne = [zeile[0] for zeile in csv.reader(f, delimiter=";")][1:]
sys.exit(beginne != sorted(beginne))
PYTHON

# The drive fails at the end, by faults that strace injects into the calls that only the record
# makes (a full disk's write is tried on a small file system in bericht_tests): the record is
# told as unwritten, and the folder holds no temporary file afterwards.
# the call | the error strace gives | standard error
while IFS='|' read -r aufruf fehler meldung; do
    what="a record whose $aufruf fails with $fehler"
    if ! command -v strace >/dev/null; then
        echo "skipped: $what: strace is missing"
        continue
    fi
    install -d -m 3773 -o "$lehrerin" -g "$lehrer" "$work/gestoert"
    status=0
    # LeakSanitizer cannot work under a tracer, so the sanitized build runs these rows without it.
    als "$anna" env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -o /dev/null -e trace="$aufruf" -e inject="$aufruf:error=$fehler" \
        "$work/bin/ablegen" "$work/gestoert" 1 pc01 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$what ended with $status, expected 1: $(cat "$work/err")"
    [ "$(cat "$work/err")" = "$meldung" ] || fail "$what wrote '$(cat "$work/err")'"
    [ -z "$(ls -A "$work/gestoert")" ] || fail "$what left $(ls -A "$work/gestoert")"
    rm -rf "$work/gestoert"
done <<TABLE
fsync|EIO|Das Ergebnis dieses Spiels ließ sich nicht in „$work/gestoert“ schreiben: Input/output error.
renameat2|EDQUOT|Das Ergebnis dieses Spiels ließ sich nicht in „$work/gestoert“ schreiben: auf dem Laufwerk ist kein Platz mehr.
TABLE

[ "$failures" -eq 0 ]
