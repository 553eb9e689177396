#!/usr/bin/python3
"""Real keys through a Wayland compositor, the program its native client: the same keys as on
X (Shift and an Italian layout on the digits, the keypad with NumLock off and its *, Caps
Lock, a Shift latched as the desktop's Sticky Keys latch it), keys held for more than a
second (on Wayland the program makes the repeats itself), and presses of any mouse button.
The program is read through AT-SPI (its buttons' focus, the answer cell's caption)."""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_comune import expect, expect_focus, expect_name, failures, find_app, frame, walk
from wayland_virtuale import LOCK, NUMLOCK, SHIFT, Wayland, window_origin


def button(window, name):
    return next(b for b in walk(window) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON and b.name == name)


def photo(name):
    folder = os.environ.get("TABELLA_FOTO")
    if folder:
        subprocess.run(["grim", os.path.join(folder, f"{name}-{os.environ['TABELLA_SCALA']}.png")],
                       check=True)


app = find_app("tabella")
start = frame(app, "Tabella", pyatspi.STATE_ACTIVE)
keyboard = Wayland()
keyboard.layout("us")
# A keyboard that has not yet been used is not the seat's keyboard: a first key makes it so,
# as the keyboard of a session is long before the program starts.
keyboard.tap("shift")
time.sleep(0.3)
expect_focus("the start screen opens on 10", start, "10")
time.sleep(0.5)
photo("inizio")

# (layout, what is pressed, the table button that has the focus after it, what it checks)
TABLE_KEYS = [
    ("us", [("3", True)], "13", "US: Shift+3 moves to 13"),
    ("us", [("kp1", False)], "11", "US: keypad 1 with NumLock off moves to 11"),
    ("us", [("kpasterisk", False)], "20", "US: keypad * moves to 20"),
    ("it", [("5", True)], "15", "Italian: Shift+5 (%) moves to 15"),
    ("it", [("3", True)], "13", "Italian: Shift+3 (£) moves to 13"),
    ("it", [("plus_it", True)], "13", "Italian: the * over + is no key of the tables"),
]
layout = None
for wanted, keys, focus, what in TABLE_KEYS:
    if wanted != layout:
        keyboard.layout(wanted)
        time.sleep(0.3)
        layout = wanted
    for name, shift in keys:
        keyboard.tap(name, shift=shift)
    expect_focus(what, start, focus)

keyboard.modifiers(locked=LOCK)
keyboard.tap("4")
keyboard.modifiers()
expect_focus("Italian: Caps Lock+4 moves to 14", start, "14")
keyboard.modifiers(latched=SHIFT)  # Sticky Keys: the compositor latches Shift
keyboard.tap("7")
keyboard.modifiers()
expect_focus("Sticky Keys: a latched Shift then 7 moves to 17", start, "17")

# Held keys act once, and a held Enter on a table goes no further than "Vai".
keyboard.hold("2", 1.5)
expect_focus("a 2 held 1.5 s moves to 12, once", start, "12")
keyboard.tap("kp8")
expect_focus("keypad 8 with NumLock off moves to 18", start, "18")
keyboard.hold("enter", 1.5)
expect_focus("Enter held 1.5 s on 18 chooses it and stops at Vai", start, "Vai")
keyboard.tap("enter")
exercise = frame(app, "TABELLA", pyatspi.STATE_ACTIVE)

cells = [n for n in walk(exercise) if n.name == "?" and n.getRole() != pyatspi.ROLE_PUSH_BUTTON]
expect("one answer cell waits for its answer", len(cells), 1)
cell = cells[0]
time.sleep(0.5)
photo("esercizio")
keyboard.tap("1", shift=True)
keyboard.tap("2", shift=True)
expect_name("Italian: Shift+1, Shift+2 type 12", cell, "12")
keyboard.tap("c", shift=True)
keyboard.tap("c", shift=True)
expect_name("Shift+C twice clears the answer", cell, "?")
keyboard.tap("kp1")
keyboard.tap("kp0")
expect_name("keypad 1 and 0 with NumLock off type 10", cell, "10")
keyboard.tap("c")
keyboard.tap("c")
keyboard.modifiers(locked=NUMLOCK)
keyboard.tap("kp3")
keyboard.modifiers()
expect_name("keypad 3 with NumLock on types 3", cell, "3")
keyboard.tap("c")
keyboard.hold("5", 1.5)
expect_name("a 5 held 1.5 s types once", cell, "5")
keyboard.tap("c")
expect_name("C clears the answer", cell, "?")

# Any mouse button acts on the press: the digit is typed before the button comes up.
for name, mouse in (("7", "right"), ("4", "left"), ("1", "middle")):
    if os.environ.get("QT_QPA_PLATFORM") == "xcb":  # through Xwayland: X knows where it is
        x, y, w, h = button(exercise, name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        left, top = 0, 0
    else:
        x, y, w, h = button(exercise, name).queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        left, top = window_origin("TABELLA")
    scale = float(os.environ.get("TABELLA_SCALA", "1"))
    keyboard.press(left + x + w // 2, top + y + h // 2, round(1280 / scale), round(1024 / scale),
                   mouse)
    expect_name(f"the {mouse} button types {name} on the press", cell, name)
    keyboard.release(mouse)
    keyboard.tap("c")
    expect_name("C clears the answer", cell, "?")

if failures:
    sys.exit(f"{len(failures)} failed: {failures}")
print("1 passed, 0 failed")
