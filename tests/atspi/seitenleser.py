# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the web page by keys in Debian's Chromium, with Orca running beside it, and checks that
# Orca says each message of the page's polite live region once, in the words that Orca says for
# the desktop window: an exercise posed, a wrong answer, a right answer, the way by Alt+W. Each
# verdict is said once in the whole game, from whichever object Orca hears it; only a pupil who
# leaves the answer field and comes back hears it again, as the field's description. What
# Chromium's accessibility tree holds of the live region is printed beside Orca's words.
#
# Run through mit-bus, on a private accessibility bus under a virtual X server, with the page's
# built folder as argument. Exits 77 where Orca, Chromium or nginx cannot start.

import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile

from atspi_hilfe import UEBERSPRINGEN, Atspi, finde
from vorleser import WARTEZEIT, Fehlschlag, Orca, frisch, melde, ohne_punkt, warte_bis
import atspi_hilfe

HIER = os.path.dirname(os.path.abspath(__file__))
DIENE = os.path.join(HIER, "..", "..", "web", "nginx", "diene")
FALSCH = "99999"  # far beyond any value of the game
# The first word of every verdict, in the live region's message and in the answer field's
# description alike.
URTEILE = ("Falsch!", "Richtig!")


def freier_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def antwortet(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        return True
    except OSError:
        return False


def starte_nginx(ordner):
    """nginx serving the folder on a free loopback port; another run may take the port between
    the probe and nginx, so a server that ends before it listens is started again."""
    for _ in range(5):
        port = freier_port()
        server = subprocess.Popen([DIENE, ordner, str(port)], stdin=subprocess.DEVNULL)
        if atspi_hilfe.warte_bis(lambda: server.poll() is not None or antwortet(port),
                                 WARTEZEIT) and server.poll() is None:
            return server, f"http://127.0.0.1:{port}/"
        if server.poll() is None:
            server.terminate()
        server.wait()
    raise Fehlschlag("nginx does not listen")


def starte_chromium(ordner, adresse):
    befehl = ["chromium", "--force-renderer-accessibility", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--no-first-run",
              "--disable-quic", "--no-default-browser-check", "--password-store=basic",
              # Its offer to translate a page in another language than the browser's is
              # spoken too, in the middle of the game.
              "--disable-features=Translate",
              f"--user-data-dir={os.path.join(ordner, 'chromium')}",
              "--window-size=1024,768", "--window-position=0,0"]
    if os.geteuid() == 0:
        befehl.append("--no-sandbox")
    with open(os.path.join(ordner, "chromium.out"), "w") as ausgabe:
        return subprocess.Popen(befehl + [adresse], stdin=subprocess.DEVNULL, stdout=ausgabe,
                                stderr=subprocess.STDOUT, start_new_session=True)


def html_id(objekt):
    try:
        return objekt.get_attributes().get("id")
    except Exception:  # an object that has gone from the tree meanwhile
        return None


def chromium_seite():
    """The document of the page on the bus, once Chromium exposes it with the game started."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        anwendung = desktop.get_child_at_index(i)
        if anwendung is None or "hrom" not in (anwendung.get_name() or ""):
            continue
        dokument = finde(anwendung, lambda o: o.get_role_name() == "document web")
        if dokument is not None and finde(dokument, lambda o: html_id(o) == "ansage"):
            return dokument
    return None


def text_von(objekt):
    objekt.clear_cache()
    return Atspi.Text.get_text(objekt, 0, -1) if "Text" in objekt.get_interfaces() else ""


def wert(term):
    """The value of a term as the game writes it, "9 • [ (-7) – 3 ] : 2", worked out by the
    usual order of operations; every division of the game is exact."""
    ausdruck = term.translate(str.maketrans("\u2013\u2022:[]{}", "-*/()()"))
    if not re.fullmatch(r"[\d\s()+\-*/]+", ausdruck):
        raise Fehlschlag(f"the term \"{term}\" holds more than numbers and operators")
    return round(eval(ausdruck))  # only digits and operators, checked above


class Seite:
    def __init__(self, orca, dokument):
        self.orca = orca
        self.region = finde(dokument, lambda o: html_id(o) == "ansage")
        self.term = finde(dokument, lambda o: html_id(o) == "TermL")
        self.feld = finde(dokument, lambda o: html_id(o) == "ErgebnisE")
        self.fehler = []
        self.anfang = orca.stand()
        self.gesendet = []  # every message of the live region, in order
        self.urteile = []  # the first word of each verdict that Orca is to say, in order
        self.beschreibungen = []  # the answer field's description each time it is said again

    def ansage(self):
        """The text of the live region: the page puts each message into it as a paragraph."""
        self.region.clear_cache()
        kinder = [self.region.get_child_at_index(i)
                  for i in range(self.region.get_child_count())]
        return " ".join(text_von(k) for k in kinder if k)

    def baum(self):
        """The live region as Chromium's tree holds it: its role, its attributes of a live
        region, and its text."""
        merkmale = {k: v for k, v in self.region.get_attributes().items()
                    if k in ("live", "container-live", "atomic", "relevant", "xml-roles")}
        return f"{self.region.get_role_name()} {merkmale} text \"{self.ansage()}\""

    def term_in_worten(self):
        self.term.clear_cache()
        return self.term.get_name()

    def pruefe(self, bedingung, meldung):
        if not bedingung:
            self.fehler.append(meldung)
            print(f"    FAIL: {meldung}", flush=True)

    def schritt(self, was, tun, erwartet):
        """Does one step, waits for the live region to hold a new message that erwartet(message)
        accepts, then for Orca to say it, and checks that Orca said it exactly once. Orca ends
        an utterance with a full stop where it has none, and never takes one away. A verdict
        is said once in the step, whichever object Orca took it from: the answer field's
        description holds it too, without the full stop."""
        ab = self.orca.stand()
        vorher = self.ansage()
        print(was, flush=True)
        tun()
        # Each step of the game brings other words than the step before.
        ansage = warte_bis(lambda: (a := self.ansage()) != vorher and erwartet(a) and a,
                           f"message in the live region after: {was}")
        print(f"    tree: {self.baum()}", flush=True)
        worte = (ansage, ansage + ".")
        atspi_hilfe.warte_bis(lambda: any(z in worte for z in self.orca.gesagt(ab)), WARTEZEIT)
        gesagt = self.orca.gesagt(ab)
        for zeile in gesagt:
            print(f"    Orca: {zeile}", flush=True)
        mal = sum(z in worte for z in gesagt)
        self.pruefe(mal == 1, f"{was}: Orca said \"{ansage}\" {mal} times, not once")
        self.gesendet.append(ansage)
        if urteil := urteil_von(ansage):
            self.urteile.append(urteil)
            mal = sum(urteil in z for z in gesagt)
            self.pruefe(mal == 1, f"{was}: Orca said the verdict \"{urteil}\" {mal} times, "
                        "not once")
        return ansage

    def zurueck_ins_feld(self, urteil):
        """Tab away from the answer field and Shift+Tab back: leaving the field says nothing of
        the verdict, and Orca says the field again with its description, the last verdict,
        once."""
        ab = self.orca.stand()
        print("Tab away from the answer field", flush=True)
        xdotool("key", "Tab")
        warte_bis(lambda: any(" push button" in z for z in self.orca.gesagt(ab)),
                  "speech of the button after the answer field")
        gesagt = self.orca.gesagt(ab)
        for zeile in gesagt:
            print(f"    Orca: {zeile}", flush=True)
        gesagte_urteile = [z for z in gesagt if any(u in z for u in URTEILE)]
        self.pruefe(not gesagte_urteile, f"Tab away from the answer field: Orca said "
                    f"{gesagte_urteile}")

        ab = self.orca.stand()
        print("Shift+Tab back to the answer field", flush=True)
        xdotool("key", "shift+Tab")
        beschreibung = warte_bis(
            lambda: frisch(self.feld).get_state_set().contains(Atspi.StateType.FOCUSED)
            and self.feld.get_description(), "description of the answer field with the focus")
        print(f"    field: \"{self.feld.get_name()}\" description \"{beschreibung}\"", flush=True)
        self.pruefe(beschreibung.startswith(urteil), f"the answer field's description is "
                    f"\"{beschreibung}\", not the verdict \"{urteil}\"")
        atspi_hilfe.warte_bis(lambda: any(beschreibung in z for z in self.orca.gesagt(ab)),
                              WARTEZEIT)
        gesagt = self.orca.gesagt(ab)
        for zeile in gesagt:
            print(f"    Orca: {zeile}", flush=True)
        mal = sum(beschreibung in z for z in gesagt)
        self.pruefe(mal == 1, f"back in the answer field: Orca said its description "
                    f"\"{beschreibung}\" {mal} times, not once")
        self.pruefe(any(z.startswith("Ergebnis") for z in gesagt),
                    f"back in the answer field: Orca did not name it (said {gesagt})")
        self.urteile.append(urteil_von(beschreibung))
        self.beschreibungen.append(beschreibung)

    def einmal_im_ganzen(self):
        """Checks over the whole game that Orca said each message as often as the live region
        held it, and each verdict as often as it was given and the field said again with it: a
        message said again later falls outside its own step. Orca speaks in order, so a last
        key whose echo has come shows that all before it is said."""
        ab = self.orca.stand()
        xdotool("key", "Tab")
        warte_bis(lambda: self.orca.gesagt(ab), "speech after the last key")
        gesagt = self.orca.gesagt(self.anfang)
        for ansage in dict.fromkeys(self.gesendet):
            mal = sum(z in (ansage, ansage + ".") for z in gesagt)
            # The field's description may hold a message's very words, without the full stop.
            soll = self.gesendet.count(ansage) + self.beschreibungen.count(ohne_punkt(ansage))
            self.pruefe(mal == soll, f"in the whole game Orca said \"{ansage}\" {mal} times, "
                        f"not {soll}: the live region held it {self.gesendet.count(ansage)} "
                        "times")
        for urteil in URTEILE:
            mal = sum(urteil in z for z in gesagt)
            soll = self.urteile.count(urteil)
            self.pruefe(mal == soll, f"in the whole game Orca said the verdict \"{urteil}\" "
                        f"{mal} times, not {soll}")


def urteil_von(satz):
    """The first word of the verdict that satz begins with, or None."""
    return next((u for u in URTEILE if satz.startswith(u)), None)


def xdotool(*argumente):
    if subprocess.run(["xdotool", *argumente], timeout=WARTEZEIT).returncode != 0:
        raise Fehlschlag(f"xdotool {' '.join(argumente)} failed")


def taste(name):
    return lambda: xdotool("key", name)


def tippe(antwort):
    def tun():
        xdotool("type", "--delay", "100", "--", antwort)
        xdotool("key", "Return")

    return tun


def aufgabe(seite):
    """Poses an exercise by Enter; it is announced by its term in words, a practice exercise or
    one posed again after the caption that names it."""
    ansage = seite.schritt("pose an exercise by Enter", taste("Return"),
                           lambda a: not a.startswith(("Falsch", "Richtig", "L\u00f6sungsweg")))
    term = seite.term_in_worten()
    seite.pruefe(term and ohne_punkt(ansage).endswith(term),
                 f"the exercise was announced as \"{ansage}\", its term in words is \"{term}\"")


def spiele(seite):
    aufgabe(seite)
    # A value of 0 has no wrong sign; such an exercise is lost and another one posed.
    while wert(text_von(seite.term)) == 0:
        for _ in range(3):
            seite.schritt("a wrong answer to an exercise of value 0", tippe(FALSCH),
                          lambda a: a.startswith("Falsch"))
        aufgabe(seite)
    richtig = wert(text_von(seite.term))
    ansage = seite.schritt("a wrong answer", tippe(FALSCH), lambda a: a.startswith("Falsch"))
    seite.pruefe(ansage.startswith("Falsch! Versuch\u00b4s nochmal! 2. Versuch."),
                 f"the wrong answer was announced as \"{ansage}\"")
    seite.zurueck_ins_feld("Falsch! Versuch\u00b4s nochmal! 2. Versuch")
    ansage = seite.schritt(f"the right answer {richtig}", tippe(str(richtig)),
                           lambda a: a.startswith("Richtig"))
    seite.pruefe(ansage.startswith("Richtig!"), f"the right answer was announced as \"{ansage}\"")
    seite.zurueck_ins_feld("Richtig! 2. Versuch")
    ansage = seite.schritt("Alt+W: show the way", taste("alt+w"),
                           lambda a: a.startswith("L\u00f6sungsweg: "))
    ansage = seite.schritt("Alt+W: hide the way", taste("alt+w"),
                           lambda a: a.startswith("L\u00f6sungsweg ausgeblendet"))
    seite.pruefe(ohne_punkt(ansage) == "L\u00f6sungsweg ausgeblendet",
                 f"hiding the way was announced as \"{ansage}\"")
    seite.einmal_im_ganzen()


def main():
    seitenordner = os.path.abspath(sys.argv[1])
    for programm in ("orca", "chromium", "xdotool", "nginx"):
        if shutil.which(programm) is None:
            print(f"skipped: {programm} is missing")
            return UEBERSPRINGEN
    Atspi.init()
    ordner = tempfile.mkdtemp(prefix="minurix-seitenleser-")
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(ordner, "laufzeit")
    os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)
    orca = Orca(ordner)
    server = browser = None
    try:
        try:
            warte_bis(lambda: orca.prozess.poll() is not None or
                      "Screen reader on." in orca.gesagt(), "word from Orca")
        except Fehlschlag as grund:
            print(f"skipped: Orca does not start: {grund}")
            return UEBERSPRINGEN
        if orca.prozess.poll() is not None:
            print(f"skipped: Orca ended at start with status {orca.prozess.returncode}")
            return UEBERSPRINGEN
        server, adresse = starte_nginx(seitenordner)
        browser = starte_chromium(ordner, adresse)
        dokument = atspi_hilfe.warte_bis(
            lambda: browser.poll() is not None or chromium_seite(), WARTEZEIT * 2)
        if dokument is None or dokument is True:
            print("skipped: Chromium shows no page on the accessibility bus")
            return UEBERSPRINGEN
        # Orca reads a page through once it has loaded; a key pressed meanwhile lets that
        # reading reach the live region's new message, which Orca then says once more as the
        # live region's. Where Orca reads nothing, the game begins after the bound.
        atspi_hilfe.warte_bis(
            lambda: any("textLines complete" in z for z in list(orca.zeilen)), WARTEZEIT)
        seite = Seite(orca, dokument)
        # No window manager runs under the virtual X server: the X focus is set as the pupil's
        # click into the window would set it.
        xdotool("search", "--sync", "--onlyvisible", "--class", "chromium", "windowfocus",
                "--sync")
        spiele(seite)
        fehler = seite.fehler
    except Fehlschlag as grund:
        fehler = [str(grund)]
    finally:
        for prozess in (browser, server):
            if prozess is not None and prozess.poll() is None:
                prozess.terminate()
                prozess.wait(timeout=WARTEZEIT)
        orca.ende()

    return melde(fehler, ordner)


if __name__ == "__main__":
    sys.exit(main())
