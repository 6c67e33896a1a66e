#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The results file and the class table in LibreOffice Calc with the strictest import: the
plain spaces trimmed ("Leerzeichen entfernen"), formulas evaluated ("Formeln auswerten"), split
at ";" and also at "," and tabs. No cell becomes a formula, and every name is text that begins
with the apostrophe. Converted by soffice without a window into flat OpenDocument, read back.
Usage: formeln.py MINURIX-FORMELPROBE"""

import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"

# The CSV filter's options: separators, the quote ("), UTF-8 (76), from line 1, no column
# types, German (1031), quoted fields not as text, special numbers found, two for export only,
# spaces trimmed, a token for export only, formulas evaluated.
TRENNER = {"Semikolon": "59", "Semikolon, Komma und Tab": "59/44/9"}


def Filter(trenner):
    return f"CSV:{trenner},34,76,1,,1031,false,true,false,false,true,0,true"


def Zeilen(fods):
    """The rows of the first sheet, each as (text, formula) of its cells."""
    tabelle = next(ET.parse(fods).getroot().iter(TABLE + "table"))
    zeilen = []
    for zeile in tabelle.iter(TABLE + "table-row"):
        zellen = []
        for zelle in zeile.findall(TABLE + "table-cell"):
            # The empty cells at the end of a row stand as one repeated many times.
            mal = min(int(zelle.get(TABLE + "number-columns-repeated", "1")), 64)
            text = "\n".join("".join(p.itertext()) for p in zelle)
            zellen += [(text, zelle.get(TABLE + "formula"))] * mal
        if any(text for text, _ in zellen):
            zeilen.append(zellen)
    return zeilen


def main():
    probe = sys.argv[1]
    fehler = []
    bestanden = 0
    with tempfile.TemporaryDirectory() as ordner:
        ordner = Path(ordner)
        dateien = [ordner / "ergebnisse.csv", ordner / "tabelle.csv"]
        subprocess.run([probe, *map(str, dateien)], check=True)
        namen = len(dateien[1].read_bytes().split(b"\r\n")) - 2
        for art, trenner in TRENNER.items():
            aus = ordner / art.replace(" ", "_").replace(",", "")
            # A profile of its own, so that no other soffice of the user is asked to do it.
            lauf = subprocess.run(["soffice", "--headless", "--norestore",
                                   f"-env:UserInstallation={(ordner / 'profil').as_uri()}",
                                   f"--infilter={Filter(trenner)}", "--convert-to", "fods",
                                   "--outdir", str(aus), *map(str, dateien)],
                                  capture_output=True, text=True, timeout=240)
            if lauf.returncode != 0:
                sys.exit(f"soffice ended with {lauf.returncode}:\n{lauf.stderr}")
            for datei in dateien:
                fall = f"{datei.name}, {art}"
                zeilen = Zeilen(aus / (datei.stem + ".fods"))
                spalte = [text for text, _ in zeilen[0]].index("Anmeldename")
                formeln = [formel for zeile in zeilen for _, formel in zeile if formel]
                texte = [zeile[spalte][0] for zeile in zeilen[1:]]
                if formeln:
                    fehler.append(f"{fall}: formulas {formeln}")
                elif len(texte) != namen or not all(t.startswith("'") for t in texte):
                    fehler.append(f"{fall}: names {texte}")
                else:
                    bestanden += 1
    for meldung in fehler:
        print(meldung)
    print(f"{bestanden} passed, {len(fehler)} failed")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
