# SPDX-License-Identifier: GPL-3.0-or-later
# What the tests on the accessibility bus share: the AT-SPI bindings, waiting while the bus's
# events come in, and the program's window and controls found on the bus.

import sys
import time

UEBERSPRINGEN = 77

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    print("skipped: no AT-SPI for Python (python3-gi, gir1.2-atspi-2.0)")
    sys.exit(UEBERSPRINGEN)


def warte_bis(bedingung, sekunden):
    """Handles the bus's events until bedingung() gives something true, and gives that; None
    when sekunden have passed."""
    ende = time.monotonic() + sekunden
    kontext = GLib.MainContext.default()
    while time.monotonic() < ende:
        while kontext.pending():
            kontext.iteration(False)
        if ergebnis := bedingung():
            return ergebnis
        time.sleep(0.05)
    return None


def programm_fenster(programm):
    """The application of the running program on the bus and its window, once it has one."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        anwendung = desktop.get_child_at_index(i)
        if anwendung is None or anwendung.get_process_id() != programm.pid:
            continue
        if anwendung.get_child_count() > 0:
            return anwendung, anwendung.get_child_at_index(0)
    return None


def finde(wurzel, passt):
    """The first object below wurzel, depth first, for which passt(object) is true."""
    for i in range(wurzel.get_child_count()):
        kind = wurzel.get_child_at_index(i)
        if kind is None:
            continue
        if passt(kind):
            return kind
        if treffer := finde(kind, passt):
            return treffer
    return None


def rolle_und_name(rolle, name):
    return lambda objekt: objekt.get_role_name() == rolle and objekt.get_name() == name
