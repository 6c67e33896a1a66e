# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's live view in Debian's Chromium with Orca beside it, against the real class
# server behind the shipped nginx block: the teacher logs in by keys and opens her class, a
# pupil's device reports three lost exercises in a row, and Orca says the new call for help
# once, in the page's words, however many rows follow.
#
# Run through mit-bus, with the page's built folder and the class server's program as
# arguments. Exits 77 where Orca, Chromium, nginx or the program cannot start.

import http.cookiejar
import json
import os
import re
import secrets
import shutil
import subprocess
import sys
import tempfile
import urllib.request

from atspi_hilfe import UEBERSPRINGEN, Atspi, finde
from seitenleser import (DIENE, antwortet, freier_port, html_id, starte_chromium, text_von,
                         xdotool)
from vorleser import WARTEZEIT, Fehlschlag, Orca, melde, warte_bis
import atspi_hilfe

NAME, PASSWORT = "frau-k", "ein langes Passwort"
HILFE = "Ada braucht Hilfe: drei Aufgaben in Folge verloren"


def starte_klassenraum(programm, daten):
    """The class server on a port it chooses, once it has said where it listens."""
    prozess = subprocess.Popen([programm, "--daten", daten, "--adresse", "127.0.0.1:0"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
    zeile = prozess.stdout.readline()
    treffer = re.match(r"^minurix-klassenraum hört auf (127\.0\.0\.1:\d+)$", zeile.strip())
    if treffer is None:
        prozess.terminate()
        raise Fehlschlag(f"the class server does not listen: {zeile!r}")
    return prozess, treffer[1]


def starte_nginx(ordner, klassenraum):
    for _ in range(5):
        port = freier_port()
        server = subprocess.Popen([DIENE, ordner, str(port), "127.0.0.1", klassenraum],
                                  stdin=subprocess.DEVNULL)
        if atspi_hilfe.warte_bis(lambda: server.poll() is not None or antwortet(port),
                                 WARTEZEIT) and server.poll() is None:
            return server, f"http://127.0.0.1:{port}/"
        if server.poll() is None:
            server.terminate()
        server.wait()
    raise Fehlschlag("nginx does not listen")


class Api:
    """The class server's API as the test calls it, with the teacher's cookie and header."""

    def __init__(self, adresse):
        self.adresse = adresse
        self.oeffner = urllib.request.build_opener(
            urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))
        self.schutz = ""

    def frage(self, methode, pfad, inhalt=None, kopf=None):
        anfrage = urllib.request.Request(
            f"{self.adresse}/api/{pfad}", method=methode,
            data=None if inhalt is None else json.dumps(inhalt).encode(),
            headers={"Content-Type": "application/json", "X-Minurix-Schutz": self.schutz,
                     **(kopf or {})})
        with self.oeffner.open(anfrage, timeout=WARTEZEIT) as antwort:
            return json.load(antwort)


def verlorene_aufgabe():
    """1 + 2 + 3 + 4 at level 1, lost by three wrong answers."""
    return {"id": secrets.token_hex(16),
            "aufgabe": {"zahlen": [1, 2, 3, 4], "operatoren": [0, 0, 0], "baum": 0},
            "stufe": 1, "punkte": 0, "anlass": "gewoehnlich",
            "versuche": [{"getippt": "0", "ms": 1000 * i} for i in (1, 2, 3)],
            "plan": "", "beginn": "2026-12-17T09:41:07+01:00"}


def verbunden():
    """The live view has its stream: the page says so in its line of the connection."""
    zeile = finde(Atspi.get_desktop(0), lambda o: html_id(o) == "VerbindungL")
    return zeile is not None and text_von(zeile).startswith("Verbunden")


def main():
    seitenordner, programm = (os.path.abspath(a) for a in sys.argv[1:3])
    for noetig in ("orca", "chromium", "xdotool", "nginx"):
        if shutil.which(noetig) is None:
            print(f"skipped: {noetig} is missing")
            return UEBERSPRINGEN
    if not os.path.exists(programm):
        print(f"skipped: the class server {programm} is not built")
        return UEBERSPRINGEN
    Atspi.init()
    ordner = tempfile.mkdtemp(prefix="minurix-klassenraumleser-")
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(ordner, "laufzeit")
    os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)
    daten = os.path.join(ordner, "daten")
    konto = subprocess.run([programm, "--daten", daten, "lehrkraft", NAME],
                           input=f"{PASSWORT}\n{PASSWORT}\n", text=True, capture_output=True)
    if konto.returncode != 0:
        return melde([f"no teacher: {konto.stdout}{konto.stderr}"], ordner)
    orca = Orca(ordner)
    klassenraum = server = browser = None
    fehler = []
    try:
        try:
            warte_bis(lambda: orca.prozess.poll() is not None or
                      "Screen reader on." in orca.gesagt(), "word from Orca")
        except Fehlschlag as grund:
            print(f"skipped: Orca does not start: {grund}")
            return UEBERSPRINGEN
        klassenraum, adresse = starte_klassenraum(programm, daten)
        api = Api(f"http://{adresse}")
        api.schutz = api.frage("POST", "anmeldung", {"name": NAME, "passwort": PASSWORT})["schutz"]
        klasse = api.frage("POST", "klassen", {"name": "7b", "namen": "Ada\nBjörn",
                                               "startStufe": 1, "schwerpunkt": [],
                                               "nachFehlern": True})
        ada = next(n for n in Api(api.adresse).frage("GET", f"zugang/{klasse['zugang']}")["namen"]
                   if n["name"] == "Ada")
        token = Api(api.adresse).frage("POST", f"zugang/{klasse['zugang']}/wahl",
                                       {"schueler": ada["id"]})["token"]
        server, seite = starte_nginx(seitenordner, adresse)
        # Chromium's offer to keep the password would take the keys after the login.
        profil = os.path.join(ordner, "chromium", "Default")
        os.makedirs(profil)
        with open(os.path.join(profil, "Preferences"), "w") as einstellungen:
            json.dump({"credentials_enable_service": False,
                       "profile": {"password_manager_enabled": False}}, einstellungen)
        browser = starte_chromium(ordner, f"{seite}klassenraum.html")
        dokument = atspi_hilfe.warte_bis(lambda: browser.poll() is not None or finde(
            Atspi.get_desktop(0), lambda o: html_id(o) == "AnmeldenB"), WARTEZEIT * 2)
        if dokument is None or dokument is True:
            print("skipped: Chromium shows no page on the accessibility bus")
            return UEBERSPRINGEN
        xdotool("search", "--sync", "--onlyvisible", "--class", "chromium", "windowfocus",
                "--sync")
        # The login by keys: the name field is the first in the order of the Tab key, then
        # the password; Enter sends. The class's button follows in that order.
        # Orca reads the page through once it has loaded; each key waits for Orca to be in the
        # field, or its browse mode would take the letters as its own commands.
        atspi_hilfe.warte_bis(
            lambda: any("textLines complete" in z for z in list(orca.zeilen)), WARTEZEIT)
        for feld, text in (("Name entry", NAME), ("Passwort", PASSWORT)):
            ab = orca.stand()
            xdotool("key", "Tab")
            warte_bis(lambda: any(feld in z for z in orca.gesagt(ab)), f"Orca in {feld}")
            xdotool("type", "--delay", "50", "--", text)
        xdotool("key", "Return")
        knopf = f"Klasse{klasse['id']}B"
        warte_bis(lambda: finde(Atspi.get_desktop(0), lambda o: html_id(o) == knopf and
                                o.get_state_set().contains(Atspi.StateType.SHOWING)),
                  "the class's button")
        xdotool("key", "Tab")
        warte_bis(lambda: any("7b push button" in z for z in orca.gesagt()), "the class's button")
        xdotool("key", "Return")
        warte_bis(verbunden, "the live stream")
        ab = orca.stand()
        for _ in range(3):
            Api(api.adresse).frage("POST", "berichte", {"berichte": [verlorene_aufgabe()]},
                                   {"Authorization": f"Bearer {token}"})
        warte_bis(lambda: any(HILFE in z for z in orca.gesagt(ab)), "the call for help")
        # One more lost exercise changes the row, not the call.
        Api(api.adresse).frage("POST", "berichte", {"berichte": [verlorene_aufgabe()]},
                               {"Authorization": f"Bearer {token}"})
        atspi_hilfe.warte_bis(lambda: False, 3)
        gesagt = [z for z in orca.gesagt(ab) if HILFE in z]
        print("Orca:", gesagt)
        if len(gesagt) != 1:
            fehler.append(f"the call for help was said {len(gesagt)} times: {gesagt}")
    except Fehlschlag as grund:
        fehler.append(str(grund))
    finally:
        for prozess in (browser, server, klassenraum):
            if prozess is not None and prozess.poll() is None:
                prozess.terminate()
                prozess.wait(timeout=WARTEZEIT)
        orca.ende()
    return melde(fehler, ordner)


if __name__ == "__main__":
    sys.exit(main())
