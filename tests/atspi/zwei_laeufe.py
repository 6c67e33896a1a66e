#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two runs through mit-bus at the same time, as when two builds test at once, keep an
accessibility bus and an Orca each.

The bus: a client that connects to the first run's bus after the second run has started its
own still reaches the first run's bus. Were the second bus to take over the first one's socket,
the screen reader and the program of the first run would meet the second run's bus, and lose
it at that run's end. Each run is a shell on its bus that answers line by line, after
"antwort: ": the first tells its bus's address and the ID of the bus that the address reaches,
waits for a line, then connects to the address anew and tells the ID of the bus it reaches now;
the second tells its address and keeps its bus until its input ends.

Orca: each run starts Orca as the Orca test does, and the first run's Orca still runs once the
second run's has started. Orca's start kills or refuses every other Orca of its user that it
finds on the machine. Each run tells whether its Orca speaks, and again after each line of its
input, in the same way.

Usage: zwei_laeufe.py. Exits 77, which the tests count as skipped, where mit-bus or Orca skip."""

import os
import shutil
import subprocess
import sys
import tempfile

MIT_BUS = os.path.join(os.path.dirname(os.path.realpath(__file__)), "mit-bus")
UEBERSPRINGEN = 77

ADRESSE = ("dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus "
           "org.a11y.Bus.GetAddress")
# The words of a literal reply, without the blanks around them.
ERSTER = f"""adresse=$({ADRESSE})
echo "antwort: $(echo $adresse)"
kennung() {{
    local antwort
    antwort=$(dbus-send --bus="$(echo $adresse)" --print-reply=literal \\
        --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId)
    echo "antwort: $(echo $antwort)"
}}
kennung
read weiter
kennung"""
ZWEITER = f"""adresse=$({ADRESSE})
echo "antwort: $(echo $adresse)"
read ende"""


def lauf(befehl):
    return subprocess.Popen([MIT_BUS, *befehl], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True)


def shell(skript):
    return lauf(["bash", "-c", f"set -e\n{skript}"])


def orca_lauf():
    return lauf([sys.executable, os.path.realpath(__file__), "--orca"])


def zeile(prozess, was):
    """The run's next answer, a line that begins with "antwort: "; other lines of the run, such
    as the accessibility registry's greeting, are shown and passed over. Ends the test where
    the run has skipped or ended without an answer."""
    while text := prozess.stdout.readline():
        if text.startswith("antwort: "):
            return text.removeprefix("antwort: ").strip()
        print(f"    {text.rstrip()}", flush=True)
        if text.startswith("skipped:"):
            sys.exit(UEBERSPRINGEN)
    sys.exit(f"FAIL: no {was}; the run ended with {prozess.wait()}")


def busse():
    erster = shell(ERSTER)
    adresse = zeile(erster, "address of the first run's bus")
    eigene = zeile(erster, "ID of the first run's bus")
    print(f"first run's bus: {adresse}, ID {eigene}", flush=True)
    zweiter = shell(ZWEITER)
    try:
        print(f"second run's bus: {zeile(zweiter, 'address of the second bus')}", flush=True)
        erster.stdin.write("\n")
        erster.stdin.flush()
        erreicht = zeile(erster, "answer of the bus that the first run's address names now")
        print(f"the first run's address now reaches the bus {erreicht}", flush=True)
        status = erster.wait()
    finally:
        zweiter.stdin.close()
        zweiter.wait()
    if status != 0 or erreicht != eigene:
        return [f"the first run's address reaches bus {erreicht}, not its own {eigene} "
                f"(status {status})"]
    return []


def orcas():
    erster = orca_lauf()
    zweiter = None
    try:
        vorher = zeile(erster, "word of the first run's Orca")
        print(f"first run's Orca: {vorher}", flush=True)
        if vorher != "an":
            return [f"the first run's Orca does not start: {vorher}"]
        zweiter = orca_lauf()
        neben = zeile(zweiter, "word of the second run's Orca")
        print(f"second run's Orca: {neben}", flush=True)
        erster.stdin.write("\n")
        erster.stdin.flush()
        nachher = zeile(erster, "word of the first run's Orca after the second's start")
        print(f"first run's Orca after the second's start: {nachher}", flush=True)
    finally:
        for lauf_ in (erster, zweiter):
            if lauf_ is not None:
                lauf_.stdin.close()
                lauf_.wait()
    fehler = []
    if neben != "an":
        fehler.append(f"the second run's Orca does not start beside the first: {neben}")
    if nachher != "an":
        fehler.append(f"the first run's Orca ended at the second's start: {nachher}")
    return fehler


def sprich_mit_orca():
    """Inside a run: Orca as the Orca test starts it, and its state line by line: "an" while it
    runs once it has said that it is on, "stumm" when it runs and has said nothing, "aus" and
    its exit status when it has ended."""
    import atspi_hilfe
    import vorleser

    ordner = tempfile.mkdtemp(prefix="minurix-orca-")
    orca = vorleser.Orca(ordner)
    try:
        gehoert = atspi_hilfe.warte_bis(
            lambda: orca.prozess.poll() is not None or "Screen reader on." in orca.gesagt(),
            vorleser.WARTEZEIT)
        while True:
            if orca.prozess.poll() is not None:
                print(f"antwort: aus {orca.prozess.returncode}", flush=True)
            else:
                print(f"antwort: {'an' if gehoert else 'stumm'}", flush=True)
            if not sys.stdin.readline():
                return
    finally:
        orca.ende()
        shutil.rmtree(ordner, ignore_errors=True)


def main():
    fehler = busse() + orcas()
    for f in fehler:
        print(f"FAIL: {f}")
    return 1 if fehler else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--orca"]:
        sprich_mit_orca()
    else:
        sys.exit(main())
