#!/usr/bin/python3
"""A child with one switch, on a real desktop: the switch is one key (F8) or one mouse button
pressed anywhere over the window, as a switch interface that clicks does; the program scans by
itself (automatic scanning, a button at a time or by groups), steps at each press (step
scanning, the dwell confirming) or while the switch is held (inverse scanning, letting it go
confirming). The same child may instead only move the pointer, never clicking (pointer dwell:
the desktop moves the pointer onto a button and it rests there), or press two switches that the
teacher learned for manual scanning (F7 steps, F9 chooses). With
the switch alone the child chooses a table, answers thirty exercises (three tables), brings up
the print window, prints (the message that the page was saved is closed with the switch too),
leaves the print window, closes the author window the teacher opened from the menu, finishes a
table and leaves the exercise screen, then leaves the program by "Esci". Two busy processes
(TABELLA_CARICO) keep both cores loaded. The settings (TABELLA_SCANSIONE) were written before
the program started; TABELLA_SENSORE says tasto or mouse.

TABELLA_BREVE=1 makes the short run of the fast default: one table (its wrong answers bring the
help, "SI" gives them; then the end of the table), the author window, "Esco" and "Esci"; the
thirty exercises and the print window are left to the whole run."""
import os
import re
import subprocess
import sys
import time

import pyatspi

from atspi_comune import busy_load, find_app, frame, walk

SENSORE = os.environ.get("TABELLA_SENSORE", "tasto")
BREVE = os.environ.get("TABELLA_BREVE") == "1"
SCANSIONE = os.environ.get("TABELLA_SCANSIONE", "modo=automatica")
MODO = re.search(r"modo=(\w+)", SCANSIONE).group(1)
GRUPPI = re.search(r"gruppi=(s\u00ec|si|true|1)\b", SCANSIONE) is not None
SOSTA = 1.0  # pointer dwell's time, in the settings of its runs
DWELL = 1.5  # the settings' dwell for step scanning
GAP = 0.35  # between two presses (step and inverse scanning): more than the presses ignored
steps = {"presses": 0}


def run(*args):
    subprocess.run(args, check=True)


busy_load()


class Window:
    """A window of the program; its buttons are looked up again only when none of those known
    has the focus (a panel came to the front), so that the focus is read quickly."""

    def __init__(self, app, title, state=pyatspi.STATE_ACTIVE, node=None):
        self.title = title
        self.frame = node if node is not None else frame(app, title, state)
        self.buttons = []

    def nodes(self):
        return list(walk(self.frame))

    def button(self, name):
        """The button `name`, looked up again when it is not among those known."""
        for fresh in (False, True):
            if fresh or not self.buttons:
                self.buttons = [n for n in self.nodes() if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            for b in self.buttons:
                try:
                    if b.name == name and b.getState().contains(pyatspi.STATE_SHOWING):
                        return b
                except Exception:  # gone with its panel
                    break
        return None

    def has_focus(self, name):
        """Whether `name` has the focus: one question to the program, quick enough to follow
        the scan."""
        b = self.button(name)
        try:
            return b is not None and b.getState().contains(pyatspi.STATE_FOCUSED)
        except Exception:
            self.buttons = []
            return False

    def focused(self):
        for fresh in (False, True):
            if fresh or not self.buttons:
                self.buttons = [n for n in self.nodes() if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            for b in self.buttons:
                try:
                    if b.getState().contains(pyatspi.STATE_FOCUSED):
                        return b.name
                except Exception:  # gone with its panel
                    break
        return None

    def extents(self):
        return self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


app = find_app("tabella")
current = Window(app, "Tabella")


WAYLAND = os.environ.get("QT_QPA_PLATFORM") == "wayland"
if WAYLAND:
    from wayland_virtuale import Wayland, window_origin
    keyboard = Wayland()
    keyboard.layout("us")
    # A first key makes the virtual keyboard the seat's; the switch there is F8 alone.
    keyboard.tap("shift")


def switch(down):
    """The switch goes down, or up, over the active window (below its menu bar)."""
    if WAYLAND:
        keyboard.key("f8", down)
        keyboard.roundtrip()
    elif SENSORE == "mouse":
        if down:
            box = current.extents()
            run("xdotool", "mousemove", str(box.x + box.width // 2),
                str(box.y + box.height - 60), "mousedown", "1")
        else:
            run("xdotool", "mouseup", "1")
    else:
        run("xdotool", "keydown" if down else "keyup", "F8")
    if not down:
        steps["up"] = time.time()


def press():
    """One press of the switch."""
    steps["presses"] += 1
    switch(True)
    time.sleep(0.08)
    switch(False)


# The groups of scanning by groups, by the buttons in them; buttons in none are scanned one
# at a time (a message's, the help's).
GROUPS = {**{d: "riga zero quattro" for d in "01234"},
          **{d: "riga cinque nove" for d in "56789"},
          "Cancella": "Cancella Invio", "Invio": "Cancella Invio",
          "Nuova Tabella": "Nuova Tabella Esco", "Esco": "Nuova Tabella Esco",
          **{str(n): "riga dieci undici dodici" for n in (10, 11, 12)},
          **{str(n): "riga tredici quattordici quindici" for n in (13, 14, 15)},
          **{str(n): "riga sedici diciassette diciotto" for n in (16, 17, 18)},
          "19": "riga diciannove venti", "20": "riga diciannove venti",
          "Vai": "Vai Ripristina Esci", "Ripristina": "Vai Ripristina Esci",
          "Esci": "Vai Ripristina Esci"}
frames = {}


def group_highlighted():
    """The name of the group whose frame shows in the current window, or None."""
    node = frames.get(current.title)
    for fresh in (False, True):
        if fresh or node is None:
            node = next((n for n in current.nodes() if n.name in GROUPS.values()), None)
            frames[current.title] = node
        try:
            state = node.getState() if node is not None else None
            if state is not None and not state.contains(pyatspi.STATE_DEFUNCT):
                return node.name if state.contains(pyatspi.STATE_SHOWING) else None
        except Exception:  # gone with its window
            pass
        node = None
    return None


def highlight():
    """What the scan highlights: ("g", a group) or ("b", a button)."""
    if GRUPPI:
        g = group_highlighted()
        if g is not None:
            return ("g", g)
    return ("b", current.focused())


def point_at(name):
    """The desktop moves the pointer onto the button (no click), lets it rest there for the
    dwell, then takes it away onto no button, as a child looks away."""
    b = current.button(name)
    if b is None:
        sys.exit(f"{current.title}: no button {name!r}")
    if WAYLAND:
        x0, y0 = window_origin(current.title)
        box = b.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        keyboard.move(x0 + box.x + box.width // 2, y0 + box.y + box.height // 2, 1280, 1024)
    else:
        box = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2))
    steps["presses"] += 1
    time.sleep(SOSTA + 0.5)
    # Away onto the window active now (the press may have opened one: on a tiling desktop it
    # lies beside the other, and the keyboard follows the pointer there).
    time.sleep(0.3)
    active = next((f for f in app if f is not None and
                   f.getState().contains(pyatspi.STATE_ACTIVE)), None)
    if active is None:
        return  # the press closed the program's last window
    away = active.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if WAYLAND:
        x0, y0 = window_origin(active.name)
        keyboard.move(x0 + 5, y0 + away.height - 5, 1280, 1024)
    else:
        run("xdotool", "mousemove", str(away.x + 5), str(away.y + away.height - 5))
    time.sleep(0.2)


def wait_focus(window, wanted, timeout):
    end = time.time() + timeout
    while time.time() < end:
        got = window.focused()
        if got == wanted:
            return True
        time.sleep(0.05)
    return False


def choose(name, timeout=90):
    """Confirms the button `name` of the current window with the switch alone."""
    if MODO == "puntamento":
        point_at(name)
        return
    if MODO == "manuale":
        # The learned switches: F7 steps as Space does until the button has the focus, F9
        # chooses it as Enter does.
        for _ in range(30):
            if current.has_focus(name):
                run("xdotool", "key", "F9")
                steps["presses"] += 1
                return
            run("xdotool", "key", "F7")
            steps["presses"] += 1
            time.sleep(0.15)
        sys.exit(f"{current.title}: thirty steps never came to {name!r}")
    if MODO == "automatica" and GRUPPI:
        # The scan goes through the groups; a press as the group with the button comes enters
        # it, a press as the button comes chooses it.
        end = time.time() + timeout
        before, since = None, time.time()
        while time.time() < end:
            now = highlight()
            wanted = ("g", GROUPS[name]) if now[0] == "g" and name in GROUPS else ("b", name)
            if now == wanted and (now != before or time.time() - since > 1.5):
                time.sleep(max(0.0, steps.get("up", 0) + GAP - time.time()))
                press()
                if now[0] == "b":
                    return
                time.sleep(0.15)
                if highlight()[0] == "g":
                    return  # a group of one: its button chosen at once
                before, since = None, time.time()
                continue
            if now != before:
                since = time.time()
            before = now
            time.sleep(0.01)
        sys.exit(f"{current.title}: the scan never came to {name!r} (on {highlight()})")
    if MODO == "inversa":
        # Held while the highlight moves, let go on the button (at once if it is there); never
        # sooner after the last release than the presses the settings ignore.
        time.sleep(max(0.0, steps.get("up", 0) + GAP - time.time()))
        if current.has_focus(name):
            press()
            return
        steps["presses"] += 1
        switch(True)
        end = time.time() + timeout
        while time.time() < end:
            if current.has_focus(name):
                switch(False)
                return
            time.sleep(0.01)
        switch(False)
        sys.exit(f"{current.title}: the held switch never came to {name!r}")
    if MODO == "automatica":
        # The scan comes to it: the switch goes down as soon as it is highlighted, at the start
        # of its turn (half a second), not in the middle of one already under way.
        # A button alone in its window (a message's "OK", "Chiudi") keeps the highlight: once
        # it has kept it for three scan times, the switch goes down.
        end = time.time() + timeout
        before = current.has_focus(name)
        since = time.time()
        while time.time() < end:
            now = current.has_focus(name)
            if now and (not before or time.time() - since > 1.5):
                press()
                return
            if now != before:
                since = time.time()
            before = now
            time.sleep(0.01)
        sys.exit(f"{current.title}: the scan never came to {name!r} (focus on {current.focused()})")
    # Step scanning: a press a step, at least one, then the dwell chooses. A press and the
    # look that follows take well under the dwell, so the dwell never chooses on the way.
    for _ in range(20):
        press()
        time.sleep(GAP)
        if current.has_focus(name):
            time.sleep(DWELL + 0.3)
            return
    sys.exit(f"{current.title}: twenty steps never came to {name!r}")


def showing(title):
    return any(f is not None and f.name == title and
               f.getState().contains(pyatspi.STATE_SHOWING) for f in app)


def until(condition, what, timeout=20):
    """Waits for the condition. A window or the program going away while it is asked about
    (the accessibility bus then says it no longer exists) is asked again."""
    end = time.time() + timeout
    while time.time() < end:
        try:
            if condition():
                return
        except Exception:  # gone while asked: the next look will not find it
            pass
        time.sleep(0.1)
    sys.exit(f"not seen: {what} (focus on {current.focused()!r} in {current.title!r})")


t0 = time.time()
# The table of 0, then "Vai".
choose("10")
until(lambda: current.focused() == "Vai", "the focus on Vai after a table")
choose("Vai")
current = Window(app, "TABELLA")
print(f"exercise screen after {time.time() - t0:.0f} s")


def answer_row():
    """1 and "Invio" (the fewest steps from the first button, where a row starts, to "Invio"
    through a digit); when it is wrong, "SI" gives the answer."""
    choose("1")
    choose("Invio")
    until(lambda: current.focused() in ("SI", "0", "Nuova Tabella", "Stampa"),
          "what follows an answer")
    if current.focused() == "SI":
        steps["helps"] += 1
        choose("SI")
        until(lambda: current.focused() in ("0", "Nuova Tabella", "Stampa"),
              "the next row after SI")


def author_window():
    """The teacher opens the author window from the menu (menus are the teacher's, not
    scanned); the child closes it with the switch."""
    global current
    current = Window(app, "TABELLA")
    menu = next(n for n in current.nodes()
                if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "Autore")
    if WAYLAND:
        box = menu.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        x0, y0 = window_origin("TABELLA")
        keyboard.press(x0 + box.x + box.width // 2, y0 + box.y + box.height // 2, 1280, 1024)
        keyboard.release()
    else:
        box = menu.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
            "click", "1")
    until(lambda: showing("Autore"), "the author window")
    current = Window(app, "Autore")
    choose("Chiudi")
    until(lambda: not showing("Autore"), "the author window closed")
    print("ok   the author window closed with one switch")
    current = Window(app, "TABELLA")


def print_window():
    """After thirty exercises: the print window, its page (saved, as there is no print server
    here, and a message says so), and back."""
    global current
    choose("Stampa")
    until(lambda: showing("FINESTRA DI STAMPA"), "the print window")
    current = Window(app, "FINESTRA DI STAMPA")
    print("ok   the print window opened with one switch")
    choose("STAMPA LE OPERAZIONI")
    until(lambda: message() is not None, "the printing message")
    current = Window(app, message().name, node=message())
    choose("OK")
    until(lambda: message() is None, "the message closed")
    print("ok   the printing message closed with one switch")
    current = Window(app, "FINESTRA DI STAMPA")
    choose("ESCI")
    until(lambda: not showing("FINESTRA DI STAMPA"), "the print window closed")
    print("ok   the print window closed with one switch")


def message():
    """The message box the program shows, if any."""
    return next((f for f in app if f is not None and
                 f.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and
                 f.getState().contains(pyatspi.STATE_SHOWING)), None)


steps["helps"] = 0
if BREVE:
    while current.focused() != "Nuova Tabella":
        answer_row()
    if steps["helps"] == 0:
        sys.exit("no wrong answer brought the help")
    print(f"ok   a table with one switch, {steps['helps']} helps ({time.time() - t0:.0f} s)")
    author_window()
else:
    done = 0
    while current.focused() != "Stampa":
        if current.focused() == "Nuova Tabella":
            choose("Nuova Tabella")
            until(lambda: current.focused() == "0", "a new table")
        answer_row()
        done += 1
        if done > 40:
            sys.exit("no notice after thirty exercises")
    print(f"ok   thirty exercises with one switch ({done} rows, {time.time() - t0:.0f} s)")
    print_window()
    author_window()
    # "Ricomincia", then a whole table.
    choose("Ricomincia")
    until(lambda: current.focused() in ("0", "Nuova Tabella"), "the keypad after Ricomincia")
    while current.focused() != "Nuova Tabella":
        answer_row()

# "Esco", then "Esci" on the start screen.
choose("Esco")
until(lambda: not showing("TABELLA"), "the exercise screen closed")
current = Window(app, "Tabella")
# Back on the tables: a table chosen takes the scan to the commands, where "Esci" is.
if current.focused() != "Vai" and current.focused() not in ("Ripristina", "Esci"):
    choose("10")
    until(lambda: current.focused() == "Vai", "the focus on Vai after a table")
choose("Esci")
until(lambda: not any(a is not None and a.name == "tabella"
                      for a in pyatspi.Registry.getDesktop(0)), "the program ended", 20)
print(f"ok   a table finished and the program left with one switch ({time.time() - t0:.0f} s, "
      f"{steps['presses']} presses)")
print("1 passed, 0 failed")
