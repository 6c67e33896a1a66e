#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two runs through mit-bus at the same time keep an accessibility bus each: a client that
connects to the first run's bus after the second run has started its own still reaches the
first run's bus. Were the second bus to take over the first one's socket, the screen reader
and the program of the first run would meet the second run's bus, and lose it at that run's
end.

Each run is a shell on its bus that answers line by line: the first tells its bus's address
and the ID of the bus that the address reaches, waits for a line, then connects to the address
anew and tells the ID of the bus it reaches now; the second tells its address and keeps its bus
until its input ends.
Usage: zwei_laeufe.py. Exits 77, which the tests count as skipped, where mit-bus skips."""

import os
import subprocess
import sys

MIT_BUS = os.path.join(os.path.dirname(os.path.realpath(__file__)), "mit-bus")
UEBERSPRINGEN = 77

ADRESSE = ("dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus "
           "org.a11y.Bus.GetAddress")
# The words of a literal reply, without the blanks around them.
ERSTER = f"""adresse=$({ADRESSE})
echo $adresse
kennung() {{
    local antwort
    antwort=$(dbus-send --bus="$(echo $adresse)" --print-reply=literal \\
        --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId)
    echo $antwort
}}
kennung
read weiter
kennung"""
ZWEITER = f"""adresse=$({ADRESSE})
echo $adresse
read ende"""


def lauf(skript):
    return subprocess.Popen([MIT_BUS, "bash", "-c", f"set -e\n{skript}"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, text=True)


def zeile(prozess, was):
    """The run's next line; ends the test where the run has skipped or ended without it."""
    text = prozess.stdout.readline().strip()
    if text.startswith("skipped:"):
        print(text)
        sys.exit(UEBERSPRINGEN)
    if not text:
        sys.exit(f"FAIL: no {was}; the run ended with {prozess.wait()}")
    return text


def main():
    erster = lauf(ERSTER)
    adresse = zeile(erster, "address of the first run's bus")
    eigene = zeile(erster, "ID of the first run's bus")
    print(f"first run's bus: {adresse}, ID {eigene}", flush=True)
    zweiter = lauf(ZWEITER)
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
        print(f"FAIL: the first run's address reaches bus {erreicht}, not its own {eigene} "
              f"(status {status})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
