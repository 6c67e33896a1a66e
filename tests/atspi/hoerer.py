# SPDX-License-Identifier: GPL-3.0-or-later
# Listens on the AT-SPI bus as a screen reader does while it plays the real program through the
# same bus: "neue Aufgabe" pressed, a wrong answer written into the field, "Prüfen" pressed. It
# prints the roles of the window and the events that arrive, and fails unless the window is a
# frame named "Minurix" and the focused answer field announces the verdict by a change of its
# description.
#
# Run through mit-bus, on a private accessibility bus under a virtual X server.

import os
import subprocess
import sys
import tempfile
import warnings

from atspi_hilfe import Atspi, GLib, finde, programm_fenster, rolle_und_name
import atspi_hilfe

# get_action_name is marked as deprecated for get_name, which these bindings do not have.
warnings.filterwarnings("ignore", "Atspi.Action.get_action_name", DeprecationWarning)

WARTEZEIT = 20.0  # seconds for each step; the debug build with the sanitizers starts slowly
FALSCH = "1000000"  # far beyond any value at level 1
URTEIL = "Falsch! Versuch\u00b4s nochmal! 2. Versuch"
EREIGNISSE = [
    "object:property-change:accessible-description",
    "object:state-changed:focused",
    "window:activate",
]

gehoert = []


def beschreibe(objekt):
    try:
        return f"{objekt.get_role_name()} \"{objekt.get_name()}\""
    except GLib.Error:
        return "(gone)"


def hoere(ereignis):
    quelle = ereignis.source
    try:
        quelle.clear_cache()
        beschreibung = quelle.get_description()
        fokussiert = quelle.get_state_set().contains(Atspi.StateType.FOCUSED)
    except GLib.Error:
        beschreibung, fokussiert = None, False
    wer = beschreibe(quelle)
    gehoert.append((ereignis.type, ereignis.detail1, quelle, wer, beschreibung, fokussiert))
    print(f"  event {ereignis.type} detail {ereignis.detail1} from {wer}, "
          f"description \"{beschreibung}\", focused {fokussiert}", flush=True)


def warte_bis(bedingung, was):
    if ergebnis := atspi_hilfe.warte_bis(bedingung, WARTEZEIT):
        return ergebnis
    sys.exit(f"FAIL: no {was} within {WARTEZEIT:.0f} s")


def druecke(knopf):
    for i in range(knopf.get_n_actions()):
        if knopf.get_action_name(i) == "Press":
            knopf.do_action(i)
            return
    sys.exit(f"FAIL: {beschreibe(knopf)} has no Press action")


def fokussiert_auf():
    return [e[3] for e in gehoert if e[0] == "object:state-changed:focused" and e[1] == 1]


def bedienbar(objekt):
    objekt.clear_cache()
    return objekt.get_state_set().contains(Atspi.StateType.ENABLED)


def main():
    programm_pfad = os.path.abspath(sys.argv[1])
    Atspi.init()
    hoerer = Atspi.EventListener.new(hoere)
    for art in EREIGNISSE:
        hoerer.register(art)

    umgebung = dict(os.environ, QT_QPA_PLATFORM="xcb")
    with tempfile.TemporaryDirectory() as ordner:
        programm = subprocess.Popen([programm_pfad], cwd=ordner, env=umgebung)
        try:
            anwendung, fenster = warte_bis(lambda: programm_fenster(programm),
                                           "window of the program on the bus")
            oben = (fenster.get_role_name(), fenster.get_name())
            print(f"application {beschreibe(anwendung)}: top-level {beschreibe(fenster)}",
                  flush=True)
            # No window manager runs under the virtual X server: the X focus is set as one
            # would set it on the pupil's click into the window.
            print("activate the window", flush=True)
            subprocess.run(["xdotool", "search", "--sync", "--pid", str(programm.pid),
                            "--name", "^Minurix$", "windowfocus", "--sync"], check=True,
                           timeout=WARTEZEIT)
            warte_bis(fokussiert_auf, "focus in the window")
            neu = finde(fenster, rolle_und_name("push button", "Neue Aufgabe"))
            pruefen = finde(fenster, rolle_und_name("push button", "Pr\u00fcfen"))
            ende = finde(fenster, rolle_und_name("push button", "Ende"))
            feld = finde(fenster, rolle_und_name("text", "Ergebnis"))
            if None in (neu, pruefen, ende, feld):
                sys.exit("FAIL: the window lacks a button or the answer field")

            print("press \"Neue Aufgabe\"", flush=True)
            druecke(neu)
            warte_bis(lambda: bedienbar(pruefen), "enabled \"Prüfen\"")
            print(f"write \"{FALSCH}\" into the answer field, press \"Pr\u00fcfen\"", flush=True)
            feld.set_text_contents(FALSCH)
            vorher = len(gehoert)
            druecke(pruefen)
            urteil = warte_bis(
                lambda: next((e for e in gehoert[vorher:]
                              if e[0].endswith("accessible-description") and e[2] == feld),
                             None), "description-changed event from the answer field")
            print("press \"Ende\"", flush=True)
            druecke(ende)
            programm.wait(timeout=WARTEZEIT)
        finally:
            if programm.poll() is None:
                programm.kill()
                programm.wait()

    fehler = []
    if oben != ("frame", "Minurix"):
        fehler.append(f"the top-level is {oben[0]} \"{oben[1]}\", not frame \"Minurix\"")
    aktiviert = [e[3] for e in gehoert if e[0] == "window:activate"]
    if aktiviert != ["frame \"Minurix\""]:
        fehler.append(f"window:activate came from {aktiviert}, not once from frame \"Minurix\"")
    # The window never passes the focus through "Ende" on its own way: a screen reader would
    # announce it.
    if "push button \"Ende\"" in fokussiert_auf():
        fehler.append(f"the focus went through \"Ende\": {fokussiert_auf()}")
    _, _, _, _, beschreibung, fokussiert = urteil
    if beschreibung != URTEIL or not fokussiert:
        fehler.append(f"the answer field described the verdict as \"{beschreibung}\", focused "
                      f"{fokussiert}; expected \"{URTEIL}\" while focused")
    if programm.returncode != 0:
        fehler.append(f"the program ended with {programm.returncode}")
    for f in fehler:
        print(f"FAIL: {f}")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
