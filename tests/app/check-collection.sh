#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a class folder may hold that no game wrote, from outside: --sammle takes a record edited by
# hand only as the class overview does, with every text as text (and no live formula in
# LibreOffice Calc, where it is installed), and passes over a sparse file of 2 GB without reading
# it, in a bounded address space, with its time and memory printed; and a
# link that a pupil planted, as a user of his own, in place of the shared results file, of the
# class folder or of a record, is never followed: the game and --sammle say so, and the
# teacher's files stay as they were. A collection written to a full disk is told. Exits 77, which the tests count as skipped, when no row
# failed but the rows of the planted links could not run: without root there is no other user.
# Usage: check-collection.sh PROGRAM SANITIZED
set -euo pipefail
export LC_ALL=C.UTF-8

program=$1 sanitized=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The users must reach the folder and run the program from it: the clone itself may lie where
# only its owner may enter.
chmod 755 "$work"
install -d -m 755 "$work/bin"
cp "$program" "$work/bin/minurix"
minurix=$work/bin/minurix

failures=0 skipped=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
skip_row() { echo "skipped: $*"; skipped=$((skipped + 1)); }

# The results file's header, as --sammle writes it for an empty folder, and a record of 42 fields.
mkdir "$work/leer"
kopf=$("$minurix" --sammle "$work/leer")
# A collection that does not reach its file whole, as on a full disk, is told: exit status 2.
status=0
"$minurix" --sammle "$work/leer" >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ "$(cat "$work/err")" = "minurix: Die Sammlung ließ sich nicht ganz ausgeben: No space left on device." ] ||
    fail "--sammle to a full disk ended with $status and wrote '$(cat "$work/err")'"
satz() { # login host version exercises
    printf '%s\r\n' "2026-03-02T09:15:00+01:00;2026-03-02T09:20:00+01:00;300;$1;$2;1;$4;1;0;0;0;0;10;1;1;nein;0;0;0;0;0;0;$3;0;0;0;–;0;0;0;–;0;0;0;–;0;0;0;–;0;0;"
}

# The record edited by hand in the class folder: the name a link that a spreadsheet would open,
# the exercises a formula; and the same texts with the exercises a number, which the overview
# takes.
ordner=$work/7b
mkdir "$ordner"
formel='"=HYPERLINK(""http://127.0.0.1:9/?""&C2;""Note 1"")"'
{
    printf '%s\n' "$kopf"
    satz "$formel" '-2+3' '@SUM(1+1)' '=1+1'
    satz "$formel" '-2+3' '@SUM(1+1)' 1
} >"$ordner/von-hand.csv"
{
    printf '%s\n' "$kopf"
    satz anna pc07 1.5 1
} >"$ordner/anna.csv"
# A film left in the folder, 2 GB that take no room on the drive; and one below the bound.
truncate -s 2G "$ordner/film.csv"
truncate -s 100M "$ordner/klein.mkv"
echo "the folder takes $(du -sk "$ordner" | cut -f1) KB on the drive for $(du -sk --apparent-size "$ordner" | cut -f1) KB"

# --sammle in an address space of 256 MiB, a few times what the program takes to start: reading
# the film whole, as it once did, needs 2 GiB. The sanitizers cannot run in a bounded address
# space, so the sanitized build runs without the bound, and the optimised build has it.
grenze=$((256 << 20))
[ "$sanitized" = 1 ] && grenze=0
status=0
python3 - "$grenze" "$minurix" --sammle "$ordner" >"$work/7b.csv" 2>"$work/err" <<'PYTHON' ||
import resource, subprocess, sys, time
grenze = int(sys.argv[1])
def begrenze():
    if grenze:
        resource.setrlimit(resource.RLIMIT_AS, (grenze, grenze))
anfang = time.monotonic()
lauf = subprocess.run(sys.argv[2:], preexec_fn=begrenze)
dauer = time.monotonic() - anfang
speicher = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
bound = f"under an address space of {grenze >> 20} MiB" if grenze else "without a bound on the address space"
print(f"--sammle over a sparse 2 GB file {bound}: {dauer:.2f} s, {speicher} KB at most in memory",
      file=sys.stderr)
sys.exit(lauf.returncode)
PYTHON
    status=$?
grep -v '^minurix: ' "$work/err" || true
[ "$status" -eq 1 ] || fail "--sammle over the hand-edited record and the film ended with $status, expected 1"
while read -r erwartet; do
    grep -qxF "minurix: $erwartet" "$work/err" || fail "--sammle did not say: $erwartet"
done <<TABLE
„$ordner/film.csv“ fehlt in der Sammlung: Die Datei ist mit 2048 MB zu groß für eine Ergebnisdatei: die Übersicht liest höchstens 128 MB.
„$ordner/klein.mkv“ fehlt in der Sammlung: Die Datei ist keine Ergebnisdatei: ihre erste Zeile nennt nicht die Spalten „Beginn“, „Ende“, „Dauer (s)“ und so fort.
„$ordner/von-hand.csv“, Zeile 2, fehlt in der Sammlung: Im Feld „Aufgaben“ steht „=1+1“, keine ganze Zahl.
TABLE
[ "$(grep -c '^minurix: ' "$work/err")" -eq 3 ] || fail "--sammle said more: $(cat "$work/err")"
# Every field that goes out is a whole number, or text that no spreadsheet runs.
python3 - "$work/7b.csv" <<'PYTHON' || fail "the collection of the hand-edited record"
import csv, re, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as datei:
    zeilen = list(csv.reader(datei, delimiter=";"))
fehler = []
if len(zeilen) != 3 or any(len(zeile) != len(zeilen[0]) for zeile in zeilen):
    fehler.append(f"{len(zeilen)} lines, expected the header and two records")
for zeile in zeilen[1:]:
    for feld in zeile:
        if not re.fullmatch(r"-?[0-9]+", feld) and feld[:1] in ("=", "+", "-", "@", "\t", "\r"):
            fehler.append(f"a field a spreadsheet would run: {feld!r}")
texte = sorted((zeile[3], zeile[4], zeile[22]) for zeile in zeilen[1:])
if texte != [("'=HYPERLINK(\"http://127.0.0.1:9/?\"&C2;\"Note 1\")", "'-2+3", "'@SUM(1+1)"),
             ("anna", "pc07", "1.5")]:
    fehler.append(f"the texts are {texte}")
for satz in fehler:
    print(satz)
sys.exit(bool(fehler))
PYTHON

# In LibreOffice Calc with formulas evaluated at the import, where it is installed: the
# hand-edited file itself has live formulas, the collection none.
if command -v soffice >/dev/null; then
    cp "$ordner/von-hand.csv" "$work/roh.csv"
    # Separator ;, quote ", UTF-8, from line 1, German, and token 13: evaluate formulas.
    timeout 120 soffice -env:UserInstallation="file://$work/libreoffice" --headless \
        --infilter="CSV:59,34,76,1,,1031,false,false,false,false,false,-1,true" \
        --convert-to ods --outdir "$work/ods" "$work/roh.csv" "$work/7b.csv" >/dev/null 2>&1 ||
        fail "LibreOffice did not convert the files"
    python3 - "$work/ods/roh.ods" "$work/ods/7b.ods" <<'PYTHON' || fail "LibreOffice ran a formula of the collection"
import re, sys, zipfile
def formeln(pfad):
    return re.findall(r'table:formula="([^"]*)"', zipfile.ZipFile(pfad).read("content.xml").decode())
roh, gesammelt = formeln(sys.argv[1]), formeln(sys.argv[2])
print(f"LibreOffice: {len(roh)} live formulas in the hand-edited file, {len(gesammelt)} in the collection")
sys.exit(not roh or bool(gesammelt))
PYTHON
else
    echo "LibreOffice is not installed: the collection is not opened in it"
fi

# The planted links, each by a pupil as a user of his own.
. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/klassenbenutzer.sh"
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    skip_row "the planted links: not root, or without setpriv, so the pupil cannot be another user"
else
    # The teacher's own files, which her game may write and her --sammle read, and a pupil not.
    eigen=$work/lehrerin
    install -d -m 700 -o "$lehrerin" -g "$lehrer" "$eigen" "$eigen/ordner" "$eigen/heim" \
        "$eigen/laufzeit"
    printf '%s\n' "$kopf" >"$eigen/noten.csv"
    satz geheim pc01 1.5 1 >>"$eigen/noten.csv"
    chown "$lehrerin:$lehrer" "$eigen/noten.csv"
    chmod 600 "$eigen/noten.csv"
    noten_vorher=$(sha256sum <"$eigen/noten.csv")
    # A share where everyone writes and nothing is sticky: Debian's fs.protected_symlinks guards
    # only a sticky folder, and a share or another system may guard none.
    geteilt=$work/geteilt
    install -d -m 777 "$geteilt"
    als "$anna" ln -s "$eigen/noten.csv" "$geteilt/ergebnisse.csv"
    als "$anna" ln -s "$eigen/ordner" "$geteilt/7b"
    # The class folder as the README makes it, where a pupil may add a link among the records.
    klasse=$work/klasse
    install -d -m 3773 -o "$lehrerin" -g "$lehrer" "$klasse"
    printf '%s\n' "$kopf" >"$klasse/anna.csv"
    satz anna pc07 1.5 1 >>"$klasse/anna.csv"
    chown "$anna:$lehrer" "$klasse/anna.csv"
    chmod 640 "$klasse/anna.csv"
    als "$anna" ln -s "$eigen/noten.csv" "$klasse/ben.csv"

    # Before the window opens, by the teacher's own game: exit status 2.
    # --bericht's value | standard error
    while IFS='|' read -r pfad meldung; do
        status=0
        als "$lehrerin" env HOME="$eigen/heim" XDG_RUNTIME_DIR="$eigen/laufzeit" \
            QT_QPA_PLATFORM=offscreen timeout 20 "$minurix" --bericht "$pfad" \
            >/dev/null 2>"$work/err" || status=$?
        [ "$status" -eq 2 ] || fail "--bericht '$pfad' ended with $status, expected 2"
        [ "$(cat "$work/err")" = "minurix: $meldung" ] ||
            fail "--bericht '$pfad' wrote '$(cat "$work/err")', expected 'minurix: $meldung'"
    done <<TABLE
$geteilt/ergebnisse.csv|Die Berichtsdatei „$geteilt/ergebnisse.csv“ ist eine Verknüpfung; das Spiel schreibt nur unter dem eigenen Pfad der Datei.
$geteilt/7b|Der Ordner „$geteilt/7b“ für die Berichte ist eine Verknüpfung; das Spiel schreibt nur unter dem eigenen Pfad des Ordners.
$geteilt/7b/|Der Ordner „$geteilt/7b/“ für die Berichte ist eine Verknüpfung; das Spiel schreibt nur unter dem eigenen Pfad des Ordners.
TABLE

    # The teacher's collection: the folder not through a link, a link among the records passed
    # over and named.
    status=0
    als "$lehrerin" "$minurix" --sammle "$geteilt/7b" >"$work/7b.csv" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "--sammle through a link ended with $status, expected 2"
    [ "$(cat "$work/err")" = "minurix: Der Ordner „$geteilt/7b“ ist eine Verknüpfung; --sammle liest ihn nur unter seinem eigenen Pfad." ] ||
        fail "--sammle through a link wrote '$(cat "$work/err")'"
    status=0
    als "$lehrerin" "$minurix" --sammle "$klasse" >"$work/7b.csv" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "--sammle over a planted link ended with $status, expected 1"
    [ "$(cat "$work/err")" = "minurix: „$klasse/ben.csv“ fehlt in der Sammlung: Die Datei ist eine Verknüpfung, der --sammle nicht folgt." ] ||
        fail "--sammle over a planted link wrote '$(cat "$work/err")'"
    grep -q ';anna;' "$work/7b.csv" || fail "--sammle left out anna's record"
    ! grep -q geheim "$work/7b.csv" || fail "--sammle read the teacher's file through the link"

    [ "$(sha256sum <"$eigen/noten.csv")" = "$noten_vorher" ] ||
        fail "the teacher's file was changed through the link"
    [ -z "$(ls -A "$eigen/ordner")" ] || fail "a record went through the link into the teacher's folder"
fi

[ "$failures" -eq 0 ] || exit 1
[ "$skipped" -eq 0 ] || exit 77
