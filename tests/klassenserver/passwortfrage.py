#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's password is asked on a terminal without echo; a signal that ends the program at
the prompt (Ctrl+C typed, or SIGTERM from outside) leaves the terminal echoing again, as it was.
Usage: passwortfrage.py PROGRAMM"""
import fcntl
import os
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time

WARTEZEIT = 60.0  # seconds for each step; the sanitizer build starts slowly


def lies_bis(master, text):
    gelesen = b""
    ende = time.monotonic() + WARTEZEIT
    while text not in gelesen:
        rest = ende - time.monotonic()
        if rest <= 0 or not select.select([master], [], [], rest)[0]:
            raise AssertionError(f"no {text!r} on the terminal, only {gelesen!r}")
        gelesen += os.read(master, 4096)


def echo_an(fd):
    return termios.tcgetattr(fd)[3] & termios.ECHO != 0


def ein_fall(programm, daten, name, beende, signal_erwartet):
    master, slave = os.openpty()

    def als_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    try:
        prozess = subprocess.Popen([programm, "--daten", daten, "lehrkraft", "Frau K"],
                                   stdin=slave, stdout=slave, stderr=slave,
                                   preexec_fn=als_terminal)
        try:
            lies_bis(master, "Passwort f\u00fcr".encode())
            if echo_an(slave):
                return [f"{name}: the prompt echoes what is typed"]
            beende(prozess, master)
            code = prozess.wait(timeout=WARTEZEIT)
        finally:
            if prozess.poll() is None:
                prozess.kill()
                prozess.wait()
        fehler = []
        if code != -signal_erwartet:
            fehler.append(f"{name}: exit {code}, expected the signal {signal_erwartet}")
        if not echo_an(slave):
            fehler.append(f"{name}: the terminal is left without echo")
        return fehler
    finally:
        os.close(master)
        os.close(slave)


def main():
    programm = sys.argv[1]
    faelle = [
        ("Ctrl+C typed", lambda prozess, master: os.write(master, b"\x03"), signal.SIGINT),
        ("SIGTERM", lambda prozess, master: prozess.send_signal(signal.SIGTERM), signal.SIGTERM),
    ]
    fehler = []
    with tempfile.TemporaryDirectory() as ordner:
        for name, beende, erwartet in faelle:
            fehler += ein_fall(programm, os.path.join(ordner, "daten"), name, beende, erwartet)
    for zeile in fehler:
        print(zeile, file=sys.stderr)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
