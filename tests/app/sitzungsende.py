#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The record of a game with --bericht when the session ends around it: the real program on a
display of its own, an X server or a Wayland compositor, an exercise posed through the
accessibility bus as a screen reader would press the button, and then the end as a logout
brings it: SIGTERM to the game and to its display at the same moment, in either order, to the
game alone, or the display gone alone, into a results file and into a class folder; on Wayland
also with the user's logging rules silencing Qt's warnings, and with QT_FATAL_WARNINGS making
the first warning end the program by abort(). Every run must leave
exactly one more record in the file, and the program must end by itself, with Qt's exit status
0 or 1, or by SIGABRT where warnings are fatal; a message that the rules silence must not show.

Usage: sitzungsende.py PROGRAM [RUNS [DISPLAY]]; RUNS (default 10) of each logout order on
X11; DISPLAY, x11 or wayland, runs only the cases on that display.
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
    """The records in the file: its lines but the header; in a class folder, its records, where
    a file that is still being written fails."""
    if os.path.isdir(datei):
        namen = os.listdir(datei)
        if any(name.startswith(".") for name in namen):
            raise Fehlschlag(f"a temporary file in the class folder: {namen}")
    return vorhandene_saetze(datei)


def vorhandene_saetze(datei):
    """The records that are there, as saetze counts them, without a class folder's temporary
    files."""
    if os.path.isdir(datei):
        return sum(not name.startswith(".") for name in os.listdir(datei))
    if not os.path.exists(datei):
        return 0
    with open(datei, "rb") as f:
        return max(f.read().count(b"\r\n") - 1, 0)


def spiele(programm_pfad, art, ende, ordner, datei, zusatz):
    """One game on a new display with the variables of zusatz, an exercise posed, then the end;
    a failure raises."""
    anzeige = Anzeige(art, ordner)
    umgebung = dict(os.environ, XDG_RUNTIME_DIR=tempfile.mkdtemp(dir=ordner))
    umgebung.update(anzeige.umgebung)
    umgebung.update(zusatz)
    # In the build with the sanitizers: what the libraries keep when Qt ends by exit().
    lsan = f"suppressions={os.path.join(HIER, 'anzeige-weg.supp')}:print_suppressions=0"
    if art == "wayland":
        # Mesa's EGL unloads its driver before the leaks are reported, and the libraries are
        # built without frame pointers, where the fast unwinder stops after the driver's frame:
        # nothing would be left to match. The slow unwinder records the whole stack when the
        # memory is allocated. It costs time, and on X11 no driver is loaded.
        lsan += ":fast_unwind_on_malloc=0"
    umgebung["LSAN_OPTIONS"] = lsan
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
    except Fehlschlag as fehlschlag:
        with open(fehler, encoding="utf-8", errors="replace") as err:
            raise Fehlschlag(f"{fehlschlag}; exit status {programm.poll()}; standard error: "
                             f"{err.read()}") from None
    finally:
        if programm.poll() is None:
            programm.kill()
            programm.wait()
        anzeige.ende()
    with open(fehler, encoding="utf-8", errors="replace") as err:
        meldungen = err.read()
    # Both of Qt's threads may see the compositor go: the first warning ends the program by
    # abort(), or the other thread's _exit() comes first.
    erlaubt = (0, 1, -signal.SIGABRT) if "QT_FATAL_WARNINGS" in zusatz else (0, 1)
    if status not in erlaubt:
        raise Fehlschlag(f"exit status {status}; standard error: {meldungen}")
    if "Datensatz" in meldungen or "Sanitizer" in meldungen:
        raise Fehlschlag(f"standard error: {meldungen}")
    stumm = "warning=false" in zusatz.get("QT_LOGGING_RULES", "")
    if stumm and "The Wayland connection" in meldungen:
        raise Fehlschlag(f"the rules' silenced warning on standard error: {meldungen}")
    if saetze(datei) != vorher + 1:
        raise Fehlschlag(f"{saetze(datei) - vorher} records written, expected 1; "
                         f"standard error: {meldungen}")


def main():
    programm_pfad = os.path.realpath(sys.argv[1])
    laeufe = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    nur = sys.argv[3] if len(sys.argv) > 3 else None
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                   check=True, stdout=subprocess.DEVNULL)
    stumm = {"QT_LOGGING_RULES": "default.warning=false"}
    alle_stumm = {"QT_LOGGING_RULES": "*.warning=false"}
    toedlich = {"QT_FATAL_WARNINGS": "1"}
    # the display | whom SIGTERM reaches, in this order | runs | the user's variables | into
    # the class folder instead of the file
    faelle = [
        ("x11", ("spiel", "anzeige"), laeufe, {}, False),
        ("x11", ("anzeige", "spiel"), laeufe, {}, False),
        ("x11", ("anzeige",), 2, {}, False),
        ("wayland", ("spiel", "anzeige"), 2, {}, False),
        ("wayland", ("anzeige", "spiel"), 2, {}, False),
        ("wayland", ("spiel",), 2, {}, False),
        ("wayland", ("anzeige",), 2, {}, False),
        ("wayland", ("anzeige",), 2, stumm, False),
        ("wayland", ("anzeige",), 2, alle_stumm, False),
        ("wayland", ("anzeige",), 2, toedlich, False),
        ("wayland", ("anzeige",), 2, dict(toedlich, **stumm), False),
        ("wayland", ("anzeige",), 2, dict(toedlich, **alle_stumm), False),
        ("x11", ("spiel",), 2, {}, True),
        ("x11", ("spiel", "anzeige"), 2, {}, True),
        ("x11", ("anzeige",), 2, {}, True),
        ("wayland", ("anzeige",), 2, {}, True),
        ("wayland", ("anzeige",), 2, dict(toedlich, **stumm), True),
    ]
    fehlschlaege = 0
    with tempfile.TemporaryDirectory() as ordner:
        datei = os.path.join(ordner, "ergebnisse.csv")
        klasse = os.path.join(ordner, "7b")
        os.mkdir(klasse)
        gesamt = {datei: 0, klasse: 0}
        for art, ende, anzahl, zusatz, in_ordner in faelle:
            if nur not in (None, art):
                continue
            ziel = klasse if in_ordner else datei
            was = f"{art}, SIGTERM to {' and '.join(ende)}"
            if in_ordner:
                was += ", into the class folder"
            if zusatz:
                was += ", " + " ".join(f"{name}={wert}" for name, wert in zusatz.items())
            gelungen = 0
            geschrieben = 0
            for _ in range(anzahl):
                vorher = vorhandene_saetze(ziel)
                try:
                    spiele(programm_pfad, art, ende, ordner, ziel, zusatz)
                    gelungen += 1
                except Fehlschlag as fehlschlag:
                    print(f"FAIL: {was}: {fehlschlag}", flush=True)
                    fehlschlaege += 1
                # A failed run may have written its record all the same, as when the program
                # ends by a sanitizer's report after it: the checks at the end count it too.
                geschrieben += vorhandene_saetze(ziel) - vorher
            gesamt[ziel] += geschrieben
            print(f"{was}: {gelungen} of {anzahl} runs passed, {geschrieben} records", flush=True)
        # The folder's records as the teacher collects them.
        sammlung = os.path.join(ordner, "7b.csv")
        with open(sammlung, "wb") as aus:
            gesammelt = subprocess.run([programm_pfad, "--sammle", klasse], stdout=aus)
        if gesammelt.returncode != 0:
            print(f"FAIL: the collection of the class folder ended with {gesammelt.returncode}")
            fehlschlaege += 1
        for bericht, anzahl in ((datei, gesamt[datei]), (sammlung, gesamt[klasse])):
            pruefung = subprocess.run(
                [sys.executable, os.path.join(HIER, "pruefe-bericht.py"), bericht, "--saetze",
                 str(anzahl), "--feld", "Aufgaben=1", "--feld", "Offen am Ende=1"])
            fehlschlaege += pruefung.returncode != 0
    return 1 if fehlschlaege else 0


if __name__ == "__main__":
    sys.exit(main())
