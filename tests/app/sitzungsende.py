#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The record of a game with --bericht when the session ends around it: the real program on a
display of its own, an X server or a Wayland compositor, an exercise posed through the
accessibility bus as a screen reader would press the button, and then the end as a logout
brings it: SIGTERM to the game and to its display at the same moment, in either order, or the
display gone alone. Every run must leave exactly one more record in the file, and the program
must end by itself, with Qt's exit status 0 or 1.

Usage: sitzungsende.py PROGRAM [RUNS]; RUNS (default 10) of each logout order on X11.
Exits 77, which the tests count as skipped, without dbus-run-session, Xvfb, weston or the
AT-SPI bindings."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.realpath(__file__))
UEBERSPRINGEN = 77
WARTEZEIT = 30.0  # seconds for each step; the debug build with the sanitizers starts slowly

if "MINURIX_SITZUNGSBUS" not in os.environ:
    for werkzeug in ("dbus-run-session", "dbus-send", "Xvfb", "weston"):
        if shutil.which(werkzeug) is None:
            print(f"skipped: {werkzeug} is missing")
            sys.exit(UEBERSPRINGEN)
    # A runtime folder of the run's own, as a desktop session has one: the accessibility bus
    # has its socket there, and without one it would take the same path in the user's cache as
    # the bus of any other run at the same time.
    laufzeit = tempfile.mkdtemp(prefix="minurix-laufzeit-")
    try:
        status = subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv,
                                env=dict(os.environ, MINURIX_SITZUNGSBUS="1",
                                         XDG_RUNTIME_DIR=laufzeit)).returncode
    finally:
        shutil.rmtree(laufzeit, ignore_errors=True)
    sys.exit(status)

sys.path.insert(0, os.path.join(HIER, "..", "atspi"))
import atspi_hilfe  # noqa: E402  (exits 77 without the bindings)
from atspi_hilfe import finde, programm_fenster, rolle_und_name  # noqa: E402


class Fehlschlag(Exception):
    pass


def warte_bis(bedingung, was):
    if ergebnis := atspi_hilfe.warte_bis(bedingung, WARTEZEIT):
        return ergebnis
    raise Fehlschlag(f"no {was} within {WARTEZEIT:.0f} s")


class Anzeige:
    """A display of the test's own, which the test may end as a logout ends the session's."""

    def __init__(self, art, ordner):
        self.art = art
        if art == "x11":
            lesen, schreiben = os.pipe()
            self.prozess = subprocess.Popen(
                ["Xvfb", "-displayfd", str(schreiben), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp"], pass_fds=[schreiben], stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            os.close(schreiben)
            with os.fdopen(lesen) as nummer:
                self.umgebung = {"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":" + nummer.readline().strip()}
        else:
            laufzeit = tempfile.mkdtemp(dir=ordner)
            self.prozess = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--socket=minurix", "--idle-time=0"],
                env=dict(os.environ, XDG_RUNTIME_DIR=laufzeit), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            if not atspi_hilfe.warte_bis(
                    lambda: os.path.exists(os.path.join(laufzeit, "minurix")), WARTEZEIT):
                raise Fehlschlag("weston made no socket")
            self.umgebung = {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": laufzeit,
                             "WAYLAND_DISPLAY": "minurix"}

    def ende(self):
        if self.prozess.poll() is None:
            self.prozess.kill()
        self.prozess.wait()


def saetze(datei):
    """The records in the file: its lines but the header."""
    if not os.path.exists(datei):
        return 0
    with open(datei, "rb") as f:
        return max(f.read().count(b"\r\n") - 1, 0)


def spiele(programm_pfad, art, ende, ordner, datei):
    """One game on a new display, an exercise posed, then the end; a failure raises."""
    anzeige = Anzeige(art, ordner)
    umgebung = dict(os.environ, XDG_RUNTIME_DIR=tempfile.mkdtemp(dir=ordner))
    umgebung.update(anzeige.umgebung)
    # In the build with the sanitizers: what the libraries keep when Qt ends by exit().
    umgebung["LSAN_OPTIONS"] = f"suppressions={os.path.join(HIER, 'anzeige-weg.supp')}:" \
                               "print_suppressions=0"
    umgebung.pop("WAYLAND_DISPLAY" if art == "x11" else "DISPLAY", None)
    vorher = saetze(datei)
    fehler = os.path.join(ordner, "err")
    with open(fehler, "wb") as err:
        programm = subprocess.Popen([programm_pfad, "--bericht", datei], cwd=ordner,
                                    env=umgebung, stdout=subprocess.DEVNULL, stderr=err)
    try:
        _, fenster = warte_bis(lambda: programm_fenster(programm), "window on the bus")
        neu = warte_bis(lambda: finde(fenster, rolle_und_name("push button", "Neue Aufgabe")),
                        "button \"Neue Aufgabe\"")
        pruefen = finde(fenster, rolle_und_name("push button", "Pr\u00fcfen"))
        neu.get_action_iface().do_action(0)
        # "Prüfen" is enabled once the exercise is posed.
        warte_bis(lambda: pruefen.clear_cache() or
                  pruefen.get_state_set().contains(atspi_hilfe.Atspi.StateType.ENABLED),
                  "exercise posed")
        for wer in ende:
            os.kill((programm if wer == "spiel" else anzeige.prozess).pid, signal.SIGTERM)
        try:
            status = programm.wait(WARTEZEIT)
        except subprocess.TimeoutExpired:
            raise Fehlschlag("the program did not end by itself") from None
    finally:
        if programm.poll() is None:
            programm.kill()
            programm.wait()
        anzeige.ende()
    with open(fehler, encoding="utf-8", errors="replace") as err:
        meldungen = err.read()
    if status not in (0, 1):
        raise Fehlschlag(f"exit status {status}; standard error: {meldungen}")
    if "Datensatz" in meldungen or "Sanitizer" in meldungen:
        raise Fehlschlag(f"standard error: {meldungen}")
    if saetze(datei) != vorher + 1:
        raise Fehlschlag(f"{saetze(datei) - vorher} records written, expected 1; "
                         f"standard error: {meldungen}")


def main():
    programm_pfad = os.path.realpath(sys.argv[1])
    laeufe = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                   check=True, stdout=subprocess.DEVNULL)
    # the display | whom SIGTERM reaches, in this order | runs
    faelle = [
        ("x11", ("spiel", "anzeige"), laeufe),
        ("x11", ("anzeige", "spiel"), laeufe),
        ("x11", ("anzeige",), 2),
        ("wayland", ("spiel", "anzeige"), 2),
        ("wayland", ("anzeige", "spiel"), 2),
        ("wayland", ("anzeige",), 2),
    ]
    fehlschlaege = 0
    with tempfile.TemporaryDirectory() as ordner:
        datei = os.path.join(ordner, "ergebnisse.csv")
        gesamt = 0
        for art, ende, anzahl in faelle:
            was = f"{art}, SIGTERM to {' and '.join(ende)}"
            gelungen = 0
            for _ in range(anzahl):
                try:
                    spiele(programm_pfad, art, ende, ordner, datei)
                    gelungen += 1
                except Fehlschlag as fehlschlag:
                    print(f"FAIL: {was}: {fehlschlag}", flush=True)
                    fehlschlaege += 1
            gesamt += gelungen
            print(f"{was}: {gelungen} of {anzahl} records", flush=True)
        pruefung = subprocess.run(
            [sys.executable, os.path.join(HIER, "pruefe-bericht.py"), datei, "--saetze",
             str(gesamt), "--feld", "Aufgaben=1", "--feld", "Offen am Ende=1"])
        fehlschlaege += pruefung.returncode != 0
    return 1 if fehlschlaege else 0


if __name__ == "__main__":
    sys.exit(main())
