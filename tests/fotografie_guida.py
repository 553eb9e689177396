#!/usr/bin/python3
"""Pictures of the real program for the teachers' guide, one for each way in, taken under Xvfb
by scripts/screenshots.sh with the settings of that way (TABELLA_SCANSIONE): TABELLA_FOTO_MODO
says which. gruppi: the start screen scanned by groups, the frame round a row of tables;
puntamento: the pointer resting on a table, its bar half full; inversa: the switch held, the
highlight moving; due_sensori: the settings window with the two switches learned (the window
the guide shows at its top). The pictures go to the folder in TABELLA_FOTO."""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_comune import find_app, frame, walk

out = os.environ["TABELLA_FOTO"]
modo = os.environ["TABELLA_FOTO_MODO"]


def run(*args):
    subprocess.run(args, check=True)


def shoot(name, window=None, scale="60%"):
    """The screen, or one window of the given title, made smaller for the guide."""
    path = os.path.join(out, name)
    if window is None:
        run("import", "-window", "root", "-resize", scale, path)
    else:
        wid = subprocess.run(["xdotool", "search", "--name", f"^{window}$"], check=True,
                             capture_output=True, text=True).stdout.split()[0]
        run("import", "-window", wid, path)
    print(f"{name} taken")


def button(window, name):
    return next(n for n in walk(window)
                if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(box.x + box.width // 2), str(box.y + box.height // 2)


app = find_app("tabella")
start = frame(app, "Tabella", pyatspi.STATE_ACTIVE)
time.sleep(3)  # the opening curtain
if modo == "gruppi":
    time.sleep(2.5)  # on the second row
    shoot("scansione-gruppi.png")
elif modo == "puntamento":
    run("xdotool", "mousemove", *centre(button(start, "14")))
    time.sleep(1.5)  # half of the dwell set for the picture
    shoot("puntamento.png")
elif modo == "inversa":
    run("xdotool", "keydown", "F8")
    time.sleep(2.2)  # two steps, and the switch still held
    shoot("scansione-inversa.png")
    run("xdotool", "keyup", "F8")
elif modo == "due_sensori":
    menu = next(n for n in walk(start)
                if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "Impostazioni")
    run("xdotool", "mousemove", *centre(menu), "click", "1")
    frame(app, "Impostazioni", pyatspi.STATE_ACTIVE)
    time.sleep(1)
    shoot("impostazioni.png", window="Impostazioni")
    run("xdotool", "key", "Escape")
else:
    sys.exit(f"TABELLA_FOTO_MODO sconosciuto: {modo}")
sys.exit(0)
