"""What the checks of the real program share: finding it on the accessibility bus and walking
its tree; the load that keeps a busy machine's cores taken while a check runs."""
import atexit
import os
import subprocess
import sys
import time

import pyatspi


def busy_load():
    """Busy processes for the whole check, as many as TABELLA_CARICO says (two, one per core,
    unless said otherwise): a stage that runs several checks side by side starts one load of
    its own for all of them and sets it to 0 here."""
    count = int(os.environ.get("TABELLA_CARICO", "2"))
    load = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]
    atexit.register(lambda: [p.kill() for p in load])


def find_app(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"application {name!r} not on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def frame(app, title, state=pyatspi.STATE_SHOWING, timeout=60):
    """The program's window (a frame, or a dialog) with this title, once it is in the given
    state. The margin is wide: on a brand-new machine several desktops starting at once, each
    program's first start building its font caches, took more than 20 seconds. There, too, the
    window manager (openbox, on X) left a window that mapped late without the keyboard (its
    guard against windows taking the focus long after they were asked for): a window showing
    but still not active after 15 seconds is given the keyboard by the window manager, as a
    click on it would, and a line says so."""
    end = time.time() + timeout
    asked = False
    start = time.time()
    while time.time() < end:
        for f in app:
            if f is not None and f.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG) \
                    and f.name == title:
                states = f.getState()
                if states.contains(state):
                    return f
                if (state == pyatspi.STATE_ACTIVE and not asked and time.time() - start > 15
                        and states.contains(pyatspi.STATE_SHOWING)
                        and os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY")):
                    asked = True
                    print(f"note: {title!r} showing but not active after 15 s: the window "
                          "manager gives it the keyboard", flush=True)
                    subprocess.run(["wmctrl", "-F", "-a", title], check=False)
        time.sleep(0.2)
    states = [(f.name, str(f.getState().getStates())) for f in app if f is not None]
    sys.exit(f"window {title!r} not in state {state}; windows: {states}")


# What the key checks expect, each named: every failure is listed at the end.
failures = []


def focused(window):
    """The name of the window's button that has the focus."""
    for b in walk(window):
        if b.getRole() == pyatspi.ROLE_PUSH_BUTTON and b.getState().contains(pyatspi.STATE_FOCUSED):
            return b.name
    return None


def expect(what, got, wanted):
    ok = got == wanted
    print(f"{'ok  ' if ok else 'FAIL'} {what}: {got!r}" + ("" if ok else f", expected {wanted!r}"))
    if not ok:
        failures.append(what)


def expect_focus(what, window, wanted, timeout=3):
    end = time.time() + timeout
    while time.time() < end and focused(window) != wanted:
        time.sleep(0.1)
    expect(what, focused(window), wanted)


def expect_name(what, node, wanted, timeout=3):
    end = time.time() + timeout
    while time.time() < end and node.name != wanted:
        time.sleep(0.1)
    expect(what, node.name, wanted)
