# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real program by keys, as a blind pupil does, with Orca running beside it, and checks
# what Orca says: Orca's debug log has a "SPEECH OUTPUT" line for everything it speaks.
#
# The game: an exercise posed by Enter, a typical mistake (the value with the wrong sign), two
# more wrong answers, the next exercise posed by Space, the right answer, the way shown and
# hidden by Alt+W, one more exercise posed by a click, and right answers until level 2. Orca
# must say each exercise once, each verdict with the attempt and the hint, the right value and
# the way once the exercise is lost, the way on Alt+W, the new level, nothing of an earlier
# exercise at the next one, and echo the typed digits.
# What the window shows is read back over AT-SPI, so the game's own texts are the measure.
#
# Run through mit-bus, on a private accessibility bus under a virtual X server. Exits 77 where
# Orca cannot start.

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

from atspi_hilfe import UEBERSPRINGEN, Atspi, finde, programm_fenster, rolle_und_name
import atspi_hilfe

WARTEZEIT = 30.0  # seconds for each step; the debug build with the sanitizers is slow
FALSCH = "99999"  # far beyond any value of the game
# "12:00:00.000000 - SPEECH OUTPUT: 'Richtig!'{'established': False}": the words, then the voice.
SPRICHT = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: ?\{.*\}| None)?$")


def eigene_prozesse():
    """The start of a command in process namespaces of its own, or nothing where they cannot
    be had. Orca looks for other Orcas of its user on the whole machine: with --replace it
    kills them, those of other sessions and other runs of this test too, and without it does
    not start beside one. In a namespace of its own it sees only itself, and no Orca that the
    desktop or another run has started is touched."""
    befehl = ["unshare", "--pid", "--fork", "--mount-proc"]
    if os.geteuid() != 0:
        # The same user inside, so that D-Bus still knows Orca.
        befehl.append("--map-current-user")
    try:
        probe = subprocess.run(befehl + ["true"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    except FileNotFoundError:
        probe = None
    if probe is not None and probe.returncode == 0:
        return befehl
    print("note: no process namespace for Orca; it does not start beside another Orca",
          flush=True)
    return []


class Orca:
    """Orca with an empty settings folder, its debug log read line by line as it is written.

    Orca writes the log through a buffered file, which holds back its last lines until more
    come; given a terminal instead, it writes every line at once. Orca runs in a process
    group of its own, with unshare where it runs in its own namespaces, so that one signal
    reaches both."""

    def __init__(self, ordner):
        self.zeilen = []
        self._sperre = threading.Lock()
        self._mitschrift = open(os.path.join(ordner, "orca.log"), "w", encoding="utf-8")
        # The test keeps its own end of the terminal open: were Orca's the only one, the
        # terminal would hang up between Orca's start and its opening of the log.
        self._herr, self._knecht = os.openpty()
        einstellungen = os.path.join(ordner, "orca-einstellungen")
        os.mkdir(einstellungen)
        umgebung = dict(os.environ, GSETTINGS_BACKEND="memory")
        with open(os.path.join(ordner, "orca.out"), "w") as ausgabe:
            self.prozess = subprocess.Popen(
                eigene_prozesse() + ["orca", "-u", einstellungen, "--debug-file",
                                     os.ttyname(self._knecht)],
                stdin=subprocess.DEVNULL, stdout=ausgabe, stderr=subprocess.STDOUT,
                env=umgebung, start_new_session=True)
        threading.Thread(target=self._lies, daemon=True).start()

    def _lies(self):
        rest = b""
        while True:
            try:
                stueck = os.read(self._herr, 65536)
            except OSError:  # Orca has closed its end
                return
            if not stueck:
                return
            rest += stueck
            *ganze, rest = rest.split(b"\n")
            for zeile in ganze:
                text = zeile.decode("utf-8", "replace").rstrip("\r")
                self._mitschrift.write(text + "\n")
                with self._sperre:
                    self.zeilen.append(text)

    def gesagt(self, ab=0):
        """What Orca has said since line ab of its log, an utterance a line."""
        with self._sperre:
            zeilen = self.zeilen[ab:]
        return [treffer[1] for z in zeilen if (treffer := SPRICHT.search(z))]

    def stand(self):
        with self._sperre:
            return len(self.zeilen)

    def _signal(self, welches):
        try:
            os.killpg(self.prozess.pid, welches)
        except ProcessLookupError:  # ended in the meantime
            pass

    def ende(self):
        if self.prozess.poll() is None:
            # unshare holds SIGTERM back while it waits for Orca, whose end ends it.
            self._signal(signal.SIGTERM)
            try:
                self.prozess.wait(timeout=WARTEZEIT)
            except subprocess.TimeoutExpired:
                self._signal(signal.SIGKILL)
                self.prozess.wait()
        os.close(self._knecht)
        self._mitschrift.close()


def ohne_punkt(satz):
    """Orca ends an utterance with a full stop where it has none of its own."""
    return satz.removesuffix(".")


def echo_von(gesagt):
    """The digits that Orca echoed: it echoes a key by its name and a blank, "9 "."""
    return [z[0] for z in gesagt if len(z) == 2 and z[0].isdigit() and z[1] == " "]


def urteile_von(gesagt):
    return [z for z in gesagt if z.startswith("notification ")]


def warte_bis(bedingung, was):
    if ergebnis := atspi_hilfe.warte_bis(bedingung, WARTEZEIT):
        return ergebnis
    raise Fehlschlag(f"no {was} within {WARTEZEIT:.0f} s")


class Fehlschlag(Exception):
    pass


def frisch(objekt):
    objekt.clear_cache()
    return objekt


class Fenster:
    """The controls of the window whose texts the test compares with Orca's words."""

    def __init__(self, fenster):
        self.neu = finde(fenster, rolle_und_name("push button", "Neue Aufgabe"))
        self.feld = finde(fenster, rolle_und_name("text", "Ergebnis"))
        self.baum = finde(fenster, rolle_und_name("filler", "Termbaum"))
        self.richtig = finde(fenster, lambda o: o.get_role_name() == "label"
                             and o.get_description() == "das richtige Ergebnis")
        if None in (self.neu, self.feld, self.baum, self.richtig):
            raise Fehlschlag("the window lacks a button, the answer field, the tree or KorrP")
        # The term stands first in the panel of the answer field, the tree's caption first in
        # the tree's panel.
        self.term = self.feld.get_parent().get_child_at_index(0)
        self.baumtitel = self.baum.get_parent().get_child_at_index(0)

    def term_in_worten(self):
        return frisch(self.term).get_description()

    def wert(self):
        return int(frisch(self.richtig).get_name())

    def tipp(self):
        return frisch(self.baumtitel).get_name()

    def weg(self):
        return frisch(self.baum).get_description()

    def mitte_von_neu(self):
        ausmass = self.neu.get_extents(Atspi.CoordType.SCREEN)
        return ausmass.x + ausmass.width // 2, ausmass.y + ausmass.height // 2


class Spiel:
    def __init__(self, orca, fenster):
        self.orca = orca
        self.fenster = fenster
        self.fehler = []
        self.vorige_aufgabe = None

    def xdotool(self, *argumente):
        if subprocess.run(["xdotool", *argumente], timeout=WARTEZEIT).returncode != 0:
            raise Fehlschlag(f"xdotool {' '.join(argumente)} failed")

    def schritt(self, was, tun, erwartet):
        """Does one step and waits until Orca has said a line that erwartet(line) accepts, the
        sign that the program has done the step; gives the line of Orca's log where the step
        began."""
        ab = self.orca.stand()
        print(f"{was}", flush=True)
        tun()
        warte_bis(lambda: any(erwartet(z) for z in self.orca.gesagt(ab)),
                  f"expected speech after: {was}; Orca said {self.orca.gesagt(ab)}")
        return ab

    def gehoert(self, ab, vollstaendig):
        """Everything Orca has said since line ab of its log, once vollstaendig(said) holds:
        when the step has brought all the speech it must. Where that does not come within
        WARTEZEIT, what was said by then, for the checks to name what is missing. Anything
        Orca says later falls into the next step, whose checks see it."""
        atspi_hilfe.warte_bis(lambda: vollstaendig(self.orca.gesagt(ab)), WARTEZEIT)
        gesagt = self.orca.gesagt(ab)
        for zeile in gesagt:
            print(f"    Orca: {zeile}", flush=True)
        return gesagt

    def pruefe(self, bedingung, meldung):
        if not bedingung:
            self.fehler.append(meldung)
            print(f"    FAIL: {meldung}", flush=True)

    def taste(self, taste):
        return lambda: self.xdotool("key", taste)

    def tippe_und_pruefe(self, antwort):
        def tun():
            self.xdotool("type", "--delay", "100", "--", antwort)
            self.xdotool("key", "Return")

        return tun

    def aufgabe(self, wie, tun):
        """Poses an exercise and checks that Orca says its term, once, and nothing of the
        exercise before."""
        ab = self.schritt(f"pose an exercise by {wie}", tun,
                          lambda z: z.startswith("notification ") and "Falsch" not in z
                          and "Richtig" not in z and "sungsweg" not in z)
        term = self.fenster.term_in_worten()
        self.pruefe(term and term != self.vorige_aufgabe,
                    f"{wie}: the window shows no new term (\"{term}\")")
        self.vorige_aufgabe = term
        # A practice exercise, or a lost one posed again, is named before its term, as the
        # tree's caption names it.
        anlass = self.fenster.tipp()
        erwartet = f"notification {term}" if anlass == "Termbaum" else \
            f"notification {anlass}. {term}"
        gesagt = self.gehoert(ab, lambda bisher: erwartet in map(ohne_punkt, bisher))
        angesagt = [ohne_punkt(z) for z in gesagt if z.startswith("notification ")]
        self.pruefe(angesagt == [erwartet],
                    f"{wie}: Orca announced {angesagt}, not once \"{erwartet}\"")
        alt = [z for z in gesagt if "Falsch" in z or "Richtig" in z or "sungsweg" in z]
        self.pruefe(not alt, f"{wie}: Orca said something of the last exercise: {alt}")

    def antwort(self, antwort, was, erwartet):
        """Types an answer and presses Enter; checks the echo of its digits and that the one
        announcement of the verdict holds every text of erwartet()."""
        ab = self.schritt(f"type \"{antwort}\" and Enter: {was}", self.tippe_und_pruefe(antwort),
                          lambda z: z.startswith("notification ") and
                          ("Falsch" in z or "Richtig" in z))
        texte = erwartet()
        ziffern = [c for c in antwort if c.isdigit()]
        # The step has brought its speech once every digit is echoed and a verdict holds every
        # text.
        gesagt = self.gehoert(ab, lambda bisher: len(echo_von(bisher)) >= len(ziffern) and any(
            all(text in z for text in texte) for z in urteile_von(bisher)))
        echo = echo_von(gesagt)
        self.pruefe(echo == ziffern, f"{was}: Orca echoed {echo} for the digits {ziffern}")
        urteile = urteile_von(gesagt)
        self.pruefe(len(urteile) == 1, f"{was}: Orca announced {urteile}, not one verdict")
        for text in texte:
            self.pruefe(any(text in z for z in urteile),
                        f"{was}: Orca did not say \"{text}\" (said {urteile})")
        return urteile


def spiele(spiel):
    fenster = spiel.fenster
    spiel.aufgabe("Enter", spiel.taste("Return"))
    # A value of 0 has no wrong sign; such an exercise is lost and the next one posed.
    while fenster.wert() == 0:
        for _ in range(3):
            spiel.antwort(FALSCH, "a wrong answer to an exercise of value 0", lambda: [])
        spiel.aufgabe("Enter", spiel.taste("Return"))

    wert = fenster.wert()
    spiel.antwort(str(-wert), "a typical mistake, the wrong sign",
                  lambda: ["Falsch! Versuch\u00b4s nochmal! 2. Versuch.", fenster.tipp()])
    spiel.pruefe(fenster.tipp() != "Termbaum", "no hint shows after the wrong sign")
    spiel.antwort(FALSCH, "the second wrong answer",
                  lambda: ["Falsch! Versuch\u00b4s nochmal! 3. Versuch."])
    spiel.antwort(FALSCH, "the third wrong answer",
                  lambda: [f"Falsch! Das richtige Ergebnis ist {wert}.",
                           f"L\u00f6sungsweg: {fenster.weg()}."])

    # The focus stays in the answer field, under the right value; Tab goes on to the button.
    knopf = "Neue Aufgabe push button"
    ab = spiel.schritt("Tab", spiel.taste("Tab"), lambda z: z.startswith(knopf))
    gesagt = spiel.gehoert(ab, lambda bisher: any(z.startswith(knopf) for z in bisher))
    angesagt = [z for z in gesagt if z.startswith("notification ")]
    spiel.pruefe(not angesagt, f"Tab: Orca announced {angesagt}")
    spiel.aufgabe("Space on \"Neue Aufgabe\"", spiel.taste("space"))
    spiel.antwort(str(fenster.wert()), "the right answer", lambda: ["Richtig!"])

    for wie in ("show", "hide"):
        ab = spiel.schritt(f"Alt+W: {wie} the way", spiel.taste("alt+w"),
                           lambda z: z.startswith("notification L\u00f6sungsweg"))
        weg = fenster.weg()
        erwartet = f"notification L\u00f6sungsweg: {weg}." if wie == "show" else \
            "notification L\u00f6sungsweg ausgeblendet."
        gesagt = spiel.gehoert(ab, lambda bisher: ohne_punkt(erwartet) in map(ohne_punkt, bisher))
        angesagt = [ohne_punkt(z) for z in gesagt if z.startswith("notification ")]
        spiel.pruefe(angesagt == [ohne_punkt(erwartet)], f"Alt+W, {wie}: Orca said {angesagt}, not "
                     f"[\"{erwartet}\"]")
        spiel.pruefe(bool(weg) == (wie == "show"), f"Alt+W, {wie}: the tree's way is \"{weg}\"")

    x, y = fenster.mitte_von_neu()
    spiel.aufgabe("a click on \"Neue Aufgabe\"",
                  lambda: spiel.xdotool("mousemove", str(x), str(y), "click", "1"))

    # Right answers until the points reach level 2, 12 points: at level 1 an exercise earns
    # from 1 to 4.
    stufe2 = "Du bist jetzt auf Stufe 2."
    for _ in range(12):
        urteile = spiel.antwort(str(fenster.wert()), "a right answer", lambda: ["Richtig!"])
        if any(stufe2 in z for z in urteile):
            break
        spiel.aufgabe("Enter", spiel.taste("Return"))
    else:
        spiel.pruefe(False, f"Orca never said \"{stufe2}\"")


def melde(fehler, ordner):
    """Prints each fault of the run and gives the exit status; Orca's log is kept only for a
    run that failed."""
    for f in fehler:
        print(f"FAIL: {f}")
    if fehler:
        print(f"Orca's log is in {ordner}")
    else:
        shutil.rmtree(ordner, ignore_errors=True)
    return 1 if fehler else 0


def main():
    programm_pfad = os.path.abspath(sys.argv[1])
    if shutil.which("orca") is None:
        print("skipped: orca is missing")
        return UEBERSPRINGEN
    Atspi.init()
    ordner = tempfile.mkdtemp(prefix="minurix-orca-")
    # A desktop session has a runtime folder; without one Qt warns and Orca's speech has none.
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(ordner, "laufzeit")
    os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)
    orca = Orca(ordner)
    programm = None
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

        umgebung = dict(os.environ, QT_QPA_PLATFORM="xcb")
        programm = subprocess.Popen([programm_pfad], cwd=ordner, env=umgebung)
        _, oben = warte_bis(lambda: programm_fenster(programm), "window of the program on the bus")
        fenster = Fenster(oben)
        spiel = Spiel(orca, fenster)
        # No window manager runs under the virtual X server: the X focus is set as one would set
        # it on the pupil's click into the window.
        spiel.schritt("activate the window",
                      lambda: spiel.xdotool("search", "--sync", "--pid", str(programm.pid),
                                            "--name", "^Minurix$", "windowfocus", "--sync"),
                      lambda z: z.startswith("Neue Aufgabe push button"))
        spiele(spiel)
        fehler = spiel.fehler
    except Fehlschlag as grund:
        fehler = [str(grund)]
    finally:
        if programm is not None and programm.poll() is None:
            programm.terminate()
            programm.wait(timeout=WARTEZEIT)
        orca.ende()

    return melde(fehler, ordner)


if __name__ == "__main__":
    sys.exit(main())
