#!/usr/bin/python3
"""Pictures of the real program for the software centre and the README: the start screen with
a table chosen, the exercise screen with the help offer in front, and the print window after
thirty exercises. Run by scripts/screenshots.sh under Xvfb; the pictures go to the folder in
TABELLA_FOTO."""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_comune import find_app, frame, walk

out = os.environ["TABELLA_FOTO"]


def tap(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
    time.sleep(0.4)


def shoot(name):
    time.sleep(1.0)
    subprocess.run(["import", "-window", "root", os.path.join(out, name)], check=True)
    print(f"{name} taken")


def labels(window):
    return [n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL]


def answer(window):
    """The right answer of the row waiting for one: the minuend stands before the first sign,
    each row reads sign, subtrahend, equals, answer."""
    names = [n.name for n in labels(window)]
    minuend = int(names[names.index("-") - 1])
    return str(minuend - int(names[names.index("?") - 2]))


app = find_app("tabella")
frame(app, "Tabella", pyatspi.STATE_ACTIVE)
tap("3", "Return")  # the table of 3, the focus on "Vai"
shoot("inizio.png")

tap("Return")
exercise = frame(app, "TABELLA", pyatspi.STATE_ACTIVE)
for row in range(29):
    tap(*answer(exercise), "Return")
    if row % 10 == 9:
        tap("Return")  # "Nuova Tabella"
tap("7", "7", "Return")  # the thirtieth, wrong: the help offer
shoot("aiuto.png")
tap("Return")  # "SI": the answer is filled in, and the notice comes
tap("Return")  # "Stampa"
frame(app, "FINESTRA DI STAMPA", pyatspi.STATE_ACTIVE)
shoot("stampa.png")
sys.exit(0)
