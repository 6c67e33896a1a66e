#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Waits on the accessibility bus until the game of a process has come to a state, as a screen
reader would hear it: "gestellt", an exercise posed, its generation over, once the window has
announced it; "geprueft", the first answer checked and found wrong without a hint, once the
answer field describes the second attempt.

Usage: warte-auf-spiel.py PID gestellt|geprueft
Exits 0 once the state is there, and 1 with a message when it does not come within a minute."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "atspi"))
import atspi_hilfe  # noqa: E402  (exits 77 without the bindings)
from atspi_hilfe import finde, rolle_und_name  # noqa: E402

WARTEZEIT = 60.0  # seconds; the debug build with the sanitizers is slow on a loaded machine
ZWEITER_VERSUCH = "Falsch! Versuch\u00b4s nochmal! 2. Versuch"


class Prozess:
    def __init__(self, pid):
        self.pid = pid


def angekuendigt(fenster):
    """The exercise is announced once it is drawn: the notification carries its words."""
    ansage = finde(fenster, lambda objekt: objekt.get_role_name() == "notification")
    return ansage is not None and ansage.get_name() != ""


def zweiter_versuch(fenster):
    feld = finde(fenster, rolle_und_name("text", "Ergebnis"))
    return feld is not None and feld.get_description() == ZWEITER_VERSUCH


def main():
    programm, zustand = Prozess(int(sys.argv[1])), sys.argv[2]
    bedingung = {"gestellt": angekuendigt, "geprueft": zweiter_versuch}[zustand]

    def erreicht():
        gefunden = atspi_hilfe.programm_fenster(programm)
        if gefunden is None:
            return False
        _, fenster = gefunden
        fenster.clear_cache()
        return bedingung(fenster)

    if not atspi_hilfe.warte_bis(erreicht, WARTEZEIT):
        print(f"the game of process {programm.pid} was not {zustand} within "
              f"{WARTEZEIT:.0f} s", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
