#!/usr/bin/python3
"""The Windows program under Wine, driven by real keys and clicks sent to the X server, which
Wine turns into Windows messages: the keys of the table of the X test (Shift on the digits, the
keypad with NumLock off, the keypad's *, the Italian layout, Caps Lock), a held key, every mouse
button, a whole round of thirty exercises, the page printed, and the way out by Esco and Esci.
The program's state is read from the file its reporter writes (TABELLA_STATO)."""
import os
import subprocess
import sys
import time

from tasti_tabelle import TABLE_KEYS

STATE = os.environ["TABELLA_STATO"]
BUTTON = 43  # QAccessible::Button
LABEL = 41  # QAccessible::StaticText
failures = []


def run(*args):
    subprocess.run(args, check=True)


def key(*keys):
    keyboard_to_program()
    run("xdotool", "key", "--delay", "80", *keys)
    time.sleep(0.3)


def key_to_window(name, window, what):
    """A key that opens or closes a window as it goes down is let go once that window is active
    and has the X focus, as a hand lets go a moment later. Sent at once, its release may reach
    the X server while no window of Wine's has the focus (the window manager has not yet moved
    it): Wine then never tells the program that the key went up, and marks its next press as a
    repeat of a key held down, which the program rightly ignores."""
    keyboard_to_program()
    run("xdotool", "keydown", name)
    until(lambda: active() == window and x_focus() == window, what)
    run("xdotool", "keyup", name)
    time.sleep(0.3)


def x_focus():
    """The name of the X window that has the keyboard, as the X server sees it."""
    done = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True,
                          text=True, check=False)
    return done.stdout.strip() if done.returncode == 0 else None


def keyboard_to_program():
    """Keys go where the X server sends them, which is not always the window the program calls
    active: after a window closes, the window manager may take a while (seconds, on a busy
    machine) to hand the X focus on, and a key sent meanwhile is lost. So a key waits for the X
    focus to be on the program's active window; after 5 s the window is brought forward, as a
    user's click would, and a line says so."""
    wanted = active()
    if wanted is None:
        return
    start = time.time()
    nudged = False
    while time.time() < start + 20:
        if x_focus() == wanted:
            return
        if not nudged and time.time() > start + 5:
            print(f"note {wanted!r} active for the program, the X focus on {x_focus()!r}: "
                  "brought forward")
            subprocess.run(["wmctrl", "-F", "-a", wanted], check=False)
            nudged = True
        time.sleep(0.1)


def state():
    """The windows (the active one first), the focused control's name, and the items of the
    active window: (role, centre x, centre y, name, description)."""
    windows, focus, items = [], None, []
    try:
        lines = open(STATE, encoding="utf-8").read().splitlines()
    except OSError:
        return windows, focus, items
    for line in lines:
        kind, _, rest = line.partition(" ")
        if kind == "finestra":
            windows.append(rest)
        elif kind == "fuoco":
            focus = rest
        elif kind == "voce":
            role, x, y, w, h, text = rest.split(" ", 5)
            name, _, description = text.partition("|")
            items.append((int(role), int(x) + int(w) // 2, int(y) + int(h) // 2, name,
                          description))
    return windows, focus, items


def until(condition, what, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    windows, focus, _ = state()
    sys.exit(f"FAIL {what} (windows {windows}, focus {focus!r}, X focus {x_focus()!r})")


def expect(what, condition, timeout=5):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            print(f"ok   {what}")
            return
        time.sleep(0.1)
    windows, focus, _ = state()
    print(f"FAIL {what} (windows {windows}, focus {focus!r}, X focus {x_focus()!r})")
    failures.append(what)


def active():
    windows = state()[0]
    return windows[0] if windows else None


def focus():
    return state()[1]


def cell():
    """The answer cells that wait: the labels showing "?"."""
    return [i for i in state()[2] if i[0] == LABEL and i[3] == "?"]


def cell_at(place):
    for role, x, y, name, _ in state()[2]:
        if role == LABEL and (x, y) == place:
            return name
    return None


def button(name):
    for role, x, y, text, _ in state()[2]:
        if role == BUTTON and text == name:
            return x, y
    sys.exit(f"FAIL no button {name!r} on {active()}")


def move_focus_to(name, move="space", limit=30):
    """Space moves the focus along the buttons, as manual scanning does; Tab along the
    print window's command buttons, where Space presses the button, as on Windows."""
    for _ in range(limit):
        if focus() == name:
            return
        key(move)
    until(lambda: focus() == name, f"the focus reaches {name}")


# The start screen comes up; where the window manager has not given it the keyboard (a window
# mapped while the desktop is busy starting Wine), it is brought forward as a user's click would.
until(lambda: "Tabella" in state()[0], "the start screen", 90)
for _ in range(10):
    if active() == "Tabella":
        break
    subprocess.run(["wmctrl", "-F", "-a", "Tabella"], check=False)
    time.sleep(1)
until(lambda: active() == "Tabella" and focus() == "10", "the start screen, on 10")
print("ok   the start screen opens on 10")
if "Num Lock:    on" in subprocess.run(["xset", "q"], capture_output=True, text=True).stdout:
    key("Num_Lock")

layout = "us"
for wanted, keys, wanted_focus, what in TABLE_KEYS:
    if wanted != layout:
        run("setxkbmap", wanted)
        time.sleep(1.0)
        layout = wanted
    key(*keys)
    expect(what, lambda: focus() == wanted_focus)
run("setxkbmap", "us")
time.sleep(1.0)

key("KP_Up")
expect("keypad 8 with NumLock off moves to 18", lambda: focus() == "18")
key("Return")
expect("Enter chooses the table and goes to Vai", lambda: focus() == "Vai")
key_to_window("Return", "TABELLA", "the exercise screen")
until(lambda: len(cell()) == 1, "the exercise screen, one cell waiting")
place = cell()[0][1:3]
print("ok   the exercise screen opens with one answer waiting")

key("shift+1", "shift+2")
expect("Shift+1, Shift+2 type 12", lambda: cell_at(place) == "12")
key("c", "c")
expect("C twice clears the answer", lambda: cell_at(place) == "?")
key("KP_End", "KP_Insert")
expect("keypad 1 and 0 with NumLock off type 10", lambda: cell_at(place) == "10")
key("c", "c")
expect("C twice clears the answer", lambda: cell_at(place) == "?")

# A key held 1.5 s, Windows repeating it meanwhile: it types once.
run("xdotool", "keydown", "4")
time.sleep(1.5)
run("xdotool", "keyup", "4")
time.sleep(0.5)
expect("4 held 1.5 s types once", lambda: cell_at(place) == "4")
key("c", "c")
expect("C twice clears the answer", lambda: cell_at(place) == "?")

# Each mouse button acts on the button it presses.
typed = ""
for mouse, digit in (("1", "7"), ("3", "8"), ("2", "9")):
    x, y = button(digit)
    run("xdotool", "mousemove", str(x), str(y), "mousedown", mouse)
    typed += digit
    expect(f"mouse button {mouse} pressed on {digit} types it at once",
           lambda: cell_at(place) == typed)
    run("xdotool", "mouseup", mouse)
key("c", "c", "c")
expect("C clears the answer", lambda: cell_at(place) == "?")

# A whole round: "1" and Enter on every row; when it is wrong, SI gives the answer.
t0 = time.time()
rows = 0
while focus() != "Stampa":
    if focus() == "Nuova Tabella":
        key("Return")
        until(lambda: focus() != "Nuova Tabella", "a new table")
        continue
    before = cell()
    key("1", "Return")
    until(lambda: focus() in ("SI", "Nuova Tabella", "Stampa") or cell() != before,
          "what follows an answer")
    if focus() == "SI":
        key("Return")
        until(lambda: focus() != "SI", "the next row after SI")
    rows += 1
    if rows > 40:
        sys.exit("FAIL no notice after thirty exercises")
print(f"ok   thirty exercises with real keys ({rows} rows, {time.time() - t0:.0f} s)")

key_to_window("Return", "FINESTRA DI STAMPA", "the print window")
move_focus_to("STAMPA LE OPERAZIONI", "Tab")
key("Return")
time.sleep(3)
expect("the page went to the printer without a message",
       lambda: active() == "FINESTRA DI STAMPA", 20)
move_focus_to("ESCI", "Tab")
key_to_window("Return", "TABELLA", "back on the exercise screen")
print("ok   the print window printed and closed")
# The window manager's close, as the close box does.
run("wmctrl", "-F", "-c", "TABELLA")
until(lambda: active() == "Tabella" and focus() == "10", "back on the start screen, on 10")
# A table chosen takes the focus to the commands, where "Esci" is.
key("Return")
until(lambda: focus() == "Vai", "the focus on Vai after a table")
move_focus_to("Esci")
key("Return")


def still_writing():
    before = os.stat(STATE).st_mtime
    time.sleep(1.0)
    return os.stat(STATE).st_mtime != before


until(lambda: not still_writing(), "the program ends after Esci", 20)
print("ok   Esci ends the program")
if failures:
    sys.exit(f"{len(failures)} failed: {failures}")
print("0 failed")
