#!/usr/bin/python3
"""Keys held down for real, through the X server's own auto-repeat, while two busy processes
(TABELLA_CARICO) load both cores: every held key acts exactly once, a key pressed while another is still down
loses no press, a key that goes up while another program has the keyboard acts again at its
next press, and "ESCI" closes the print window for good. Each case is tried 20 times
(TABELLA_PROVE says otherwise: the fast default tries each a few times, the long stage 20) and
every try must pass. The program is read through AT-SPI."""
import atexit
import os
import subprocess
import sys
import time

import pyatspi

from atspi_comune import busy_load, find_app, frame, walk

TRIES = int(os.environ.get("TABELLA_PROVE", "20"))
# Seconds a key is held: with the rate below, about 20 repeats. TABELLA_TENUTA=1.5 holds longer.
HOLD = float(os.environ.get("TABELLA_TENUTA", "0.7"))
counts = {}


def run(*args):
    subprocess.run(args, check=True)


def tap(*keys):
    run("xdotool", "key", "--delay", "60", *keys)
    time.sleep(0.15)


def hold(key, seconds=HOLD):
    run("xdotool", "keydown", key)
    time.sleep(seconds)
    run("xdotool", "keyup", key)


def settled(read, wanted, timeout=6):
    """What `read` gives once it has stopped changing: the repeats of a held key may still be
    on their way through a busy machine after the key went up. Two reads 0.6 s apart must agree;
    a value other than `wanted` must also have stood for 2 s."""
    t0 = time.time()
    last = read()
    while time.time() < t0 + timeout:
        time.sleep(0.6)
        now = read()
        if now == last and (now == wanted or time.time() > t0 + 2):
            return now
        last = now
    return last


class Window:
    """A window of the program, its buttons and labels looked up once."""

    def __init__(self, app, title):
        self.frame = frame(app, title, pyatspi.STATE_ACTIVE)
        nodes = list(walk(self.frame))
        self.buttons = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.labels = [n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL]

    def focused(self):
        for b in self.buttons:
            if b.getState().contains(pyatspi.STATE_FOCUSED):
                return b.name
        return None

    def button(self, name):
        return next(b for b in self.buttons if b.name == name)

    def waiting(self):
        """The answer cells waiting for an answer: the current row's, or none."""
        return [n for n in self.labels if n.name == "?"]


def showing(app, title):
    return any(f is not None and f.getRole() == pyatspi.ROLE_FRAME and f.name == title
               and f.getState().contains(pyatspi.STATE_SHOWING) for f in app)


def count(case, ok, detail):
    tried, passed = counts.get(case, (0, 0))
    counts[case] = (tried + 1, passed + (1 if ok else 0))
    if not ok:
        print(f"FAIL {case}, try {tried + 1}: {detail}")


def click(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
        "click", "1")
    time.sleep(0.2)


busy_load()
# The auto-repeat starts after 200 ms and repeats 40 times a second.
run("xset", "r", "on")
run("xset", "r", "rate", "200", "40")

app = find_app("tabella")
start = Window(app, "Tabella")
if settled(start.focused, "10") != "10":
    sys.exit("the start screen does not open on 10")

# Space held on the tables: one step each time.
names = [str(n) for n in range(10, 21)]
for i in range(TRIES):
    hold("space")
    wanted = names[(i + 1) % len(names)]
    got = settled(start.focused, wanted)
    count("Space held on the start screen moves one button", got == wanted, f"focus on {got}")

# Another program takes the keyboard while a key is down: a window that is none of ours.
other = subprocess.Popen(["xmessage", "-title", "Altro programma", "Un altro programma"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
atexit.register(other.kill)
for _ in range(50):
    if subprocess.run(["wmctrl", "-F", "-l"], capture_output=True, text=True).stdout.count(
            "Altro programma"):
        break
    time.sleep(0.1)


def activate(title):
    run("wmctrl", "-F", "-a", title)
    time.sleep(0.4)


activate("Tabella")  # the new window took the keyboard


# Space goes down here and up in the other program; back here, one press moves one button.
# Then Space held across both switches: its repeats back here move nothing more.
for i in range(TRIES):
    before = settled(start.focused, None)
    run("xdotool", "keydown", "space")
    time.sleep(HOLD)
    activate("Altro programma")
    run("xdotool", "keyup", "space")
    activate("Tabella")
    tap("space")
    wanted = names[(names.index(before) + 2) % len(names)]
    got = settled(start.focused, wanted)
    count("a key released in another program acts again at its next press",
          got == wanted, f"focus from {before} to {got}")
    before = got
    run("xdotool", "keydown", "space")
    time.sleep(HOLD)
    activate("Altro programma")
    activate("Tabella")
    time.sleep(HOLD)
    run("xdotool", "keyup", "space")
    wanted = names[(names.index(before) + 1) % len(names)]
    got = settled(start.focused, wanted)
    count("a key held across a switch to another program acts once",
          got == wanted, f"focus from {before} to {got}")

# Enter held on a table: the table is chosen and the focus goes to "Vai"; the repeats that
# land there do not open the exercise screen.
chosen = next(n for n in start.labels if n.name.startswith("Tabella"))
for i in range(TRIES):
    digit = str((i % 9) + 1)
    tap(digit)  # the focus on that table's button
    hold("Return")
    got = settled(start.focused, "Vai")
    label = {"1": "Tabella dell' 1", "8": "Tabella dell'8"}.get(digit, f"Tabella del {digit}")
    opened = showing(app, "TABELLA")
    count("Enter held on a table chooses it and opens nothing",
          got == "Vai" and chosen.name == label and not opened,
          f"focus on {got}, {chosen.name!r} shown, exercise screen: {opened}")
    if opened:
        run("wmctrl", "-F", "-c", "TABELLA")
        start = Window(app, "Tabella")
    tap("1", "Return")  # "Ripristina": back to the tables

tap("0", "Return", "Return")  # the table of 0, then "Vai"
exercise = Window(app, "TABELLA")

# A digit held on the keypad types once.
for i in range(TRIES):
    cell = exercise.waiting()[0]
    digit = str((i % 9) + 1)
    hold(digit)
    got = settled(lambda: cell.name, digit)
    count("a digit held on the keypad types once", got == digit, f"the cell shows {got!r}")
    tap("c")
    settled(lambda: cell.name, "?")


def next_row_if_table_ended():
    if exercise.focused() == "Nuova Tabella":
        tap("Return")
        settled(exercise.focused, "0")


# Enter down on a wrong answer brings the help offer, 2 goes down on it before Enter goes up;
# "NO" by the mouse (every third one brings "Intervengo io": any key there); then 5 acts at
# once.
for i in range(TRIES):
    tap("7", "7")
    run("xdotool", "keydown", "Return")  # wrong: the help offer, "SI" focused
    time.sleep(HOLD)
    run("xdotool", "keydown", "2")  # "NO" focused
    time.sleep(0.3)
    run("xdotool", "keyup", "Return")
    time.sleep(0.1)
    run("xdotool", "keyup", "2")
    got = settled(exercise.focused, "NO")
    if got == "NO":
        click(exercise.button("NO"))
        if settled(exercise.focused, "0") == "OK":
            tap("shift")
            settled(exercise.focused, "0")
            next_row_if_table_ended()
    cell = exercise.waiting()[0]
    tap("5")
    typed = settled(lambda: cell.name, "5")
    count("overlapping strokes lose no press", got == "NO" and typed == "5",
          f"focus after the two keys on {got}, the cell shows {typed!r}")
    tap("c")
    settled(lambda: cell.name, "?")

# Enter held on "SI" fills in the row, and its repeats type no 0 into the next one.
for i in range(TRIES):
    tap("7", "7", "Return")  # wrong: "SI" focused
    before = settled(exercise.focused, "SI")
    hold("Return")
    got = settled(exercise.focused, "0")
    waiting = [c.name for c in exercise.waiting()]
    ok = before == "SI" and ((got == "0" and len(waiting) == 1) or
                             (got == "Nuova Tabella" and not waiting))
    count("Enter held on SI fills the row and types nothing more", ok,
          f"focus on {before}, then on {got}; cells waiting: {len(waiting)}")
    next_row_if_table_ended()

# On to the thirtieth exercise and the notice.
for i in range(40):
    if exercise.focused() == "Stampa":
        break
    next_row_if_table_ended()
    tap("7", "7", "Return")
    settled(exercise.focused, "SI")
    tap("Return")
    time.sleep(0.3)
if settled(exercise.focused, "Stampa") != "Stampa":
    sys.exit(f"no notice after thirty exercises: focus on {exercise.focused()}")

# Enter held on "Stampa" opens the print window once, its repeats landing on "ESCI" close
# nothing; Enter held on "ESCI" closes it, and the repeats that land on "Stampa" behind it do
# not open it again.
for i in range(TRIES):
    hold("Return")
    up = settled(lambda: showing(app, "FINESTRA DI STAMPA"), True)
    count("Enter held on Stampa opens the print window and it stays", up, "not shown")
    if not up:
        continue
    printing = Window(app, "FINESTRA DI STAMPA")
    got = settled(printing.focused, "ESCI")
    hold("Return")
    time.sleep(0.5)
    back = settled(lambda: showing(app, "FINESTRA DI STAMPA"), False)
    count("Enter held on ESCI closes the print window for good", not back and got == "ESCI",
          f"focus on {got} before, shown after: {back}")
    if back:
        run("wmctrl", "-F", "-c", "FINESTRA DI STAMPA")
    settled(exercise.focused, "Stampa")

failed = 0
for case, (tried, passed) in counts.items():
    print(f"{'ok  ' if passed == tried else 'FAIL'} {case}: {passed} of {tried}")
    failed += passed != tried
if failed:
    sys.exit(f"{failed} failed")
print(f"{len(counts)} passed, 0 failed")
