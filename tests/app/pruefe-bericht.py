#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a results file as a spreadsheet would read it: UTF-8 with one byte order mark at the
start, every line ended by CRLF, one header line of the known columns, and records that Python's
csv module parses into exactly those columns, each value of its column's form.

Usage: pruefe-bericht.py DATEI [--saetze N] [--vorher DATEI] [--je-rechner N] [--feld NAME=WERT]...
Prints FAIL lines and exits 1 on any failure."""

import argparse
import collections
import csv
import io
import re
import sys

SPALTEN = [
    "Beginn", "Ende", "Dauer (s)", "Anmeldename", "Rechner", "Startstufe", "Aufgaben",
    "Richtig im 1. Versuch", "Richtig im 2. Versuch", "Richtig im 3. Versuch", "Verloren",
    "Offen am Ende", "Punkte am Ende", "Stufe am Ende", "H\u00f6chste Stufe", "Gewonnen",
    "Tipp Vorzeichenregel", "Tipp Minus negative Zahl", "Tipp Plus negative Zahl",
    "Tipp Rechenreihenfolge", "Tipp Vorzeichen", "Falsch ohne Tipp", "Version",
] + [spalte for art in ("Vorzeichenregel", "Minus negative Zahl", "Plus negative Zahl",
                        "Rechenreihenfolge")
     for spalte in (f"Fehler {art}", f"\u00dcbungen {art}",
                    f"\u00dcbungen {art} im 1. Versuch richtig", f"{art} sicher")] + [
    "Wiederholte Aufgaben", "Wiederholte Aufgaben gel\u00f6st", "Schwerpunkt",
]
ZEIT = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d\Z")
ZAHL = re.compile(r"\d+\Z")
FREI = {"Anmeldename", "Rechner", "Version"}
WOERTER = {"vorzeichenregel", "minus-negativ", "plus-negativ", "reihenfolge"}


def form_fehler(name, wert):
    if name in ("Beginn", "Ende"):
        return None if ZEIT.match(wert) else "no ISO 8601 time with offset"
    if name == "Gewonnen":
        return None if wert in ("ja", "nein") else "neither ja nor nein"
    if name.endswith(" sicher"):
        return None if wert in ("ja", "nein", "\u2013") else "neither ja nor nein nor \u2013"
    if name == "Schwerpunkt":
        return None if all(w in WOERTER for w in wert.split(",") if wert) else "no kinds"
    if name in FREI:
        return None
    return None if ZAHL.match(wert) else "no whole number"


def main():
    argumente = argparse.ArgumentParser()
    argumente.add_argument("datei")
    argumente.add_argument("--saetze", type=int)
    argumente.add_argument("--vorher")
    argumente.add_argument("--je-rechner", type=int)
    argumente.add_argument("--feld", action="append", default=[])
    a = argumente.parse_args()

    fehler = []
    with open(a.datei, "rb") as f:
        inhalt = f.read()
    if a.vorher:
        with open(a.vorher, "rb") as f:
            vorher = f.read()
        if not inhalt.startswith(vorher):
            fehler.append("the file no longer begins with what it held before")
    bom = "\ufeff".encode()
    if not inhalt.startswith(bom) or inhalt.count(bom) != 1:
        fehler.append(f"{inhalt.count(bom)} byte order marks, expected one at the start")
    if not inhalt.endswith(b"\r\n"):
        fehler.append("the last line has no CRLF")
    # A record never holds a line end of its own, so each CRLF ends one line and no LF is bare.
    if inhalt.count(b"\n") != inhalt.count(b"\r\n"):
        fehler.append("a line ends with a bare LF")
    text = inhalt.decode("utf-8-sig")
    zeilen = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
    if not zeilen or zeilen[0] != SPALTEN:
        fehler.append(f"the header is {zeilen[:1]}, expected {SPALTEN}")
    saetze = zeilen[1:]
    if SPALTEN in saetze:
        fehler.append(f"the header comes {saetze.count(SPALTEN) + 1} times")
    if a.saetze is not None and len(saetze) != a.saetze:
        fehler.append(f"{len(saetze)} records, expected {a.saetze}")
    for nummer, satz in enumerate(saetze, start=2):
        if len(satz) != len(SPALTEN):
            fehler.append(f"line {nummer} has {len(satz)} fields: {satz}")
            continue
        for name, wert in zip(SPALTEN, satz):
            if problem := form_fehler(name, wert):
                fehler.append(f"line {nummer}, {name} \"{wert}\": {problem}")
    if a.je_rechner is not None:
        je = collections.Counter(s[4] for s in saetze if len(s) == len(SPALTEN))
        falsch = {r: n for r, n in je.items() if n != a.je_rechner}
        if falsch:
            fehler.append(f"records per writer other than {a.je_rechner}: {falsch}")
    if a.feld and saetze:
        letzter = dict(zip(SPALTEN, saetze[-1]))
        for paar in a.feld:
            name, _, erwartet = paar.partition("=")
            if letzter.get(name) != erwartet:
                fehler.append(f"the last record's {name} is \"{letzter.get(name)}\", "
                              f"expected \"{erwartet}\"")
    for f in fehler:
        print(f"FAIL: {a.datei}: {f}")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
