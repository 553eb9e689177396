#!/usr/bin/python3
"""What a real screen reader says: Orca, driving the program by real keys, its speech caught as
text through a speech-dispatcher module that writes instead of speaking. A scripted session
(scanning, a table chosen, a wrong answer and "NO", a right one, "SI", the third "NO" and
"OK", a digit entered by scanning, the end of the table, the author window through F10) and,
for each step, the phrases it must have spoken."""
import atexit
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_comune import find_app, frame, walk

if not shutil.which("orca") or not shutil.which("speech-dispatcher"):
    print("Orca o speech-dispatcher mancano: la prova con il lettore di schermo è saltata")
    sys.exit(77)
# Orca runs once per machine: the screen reader of someone at this desk is left alone.
def orca_running():
    for comm in glob.glob("/proc/[0-9]*/comm"):
        try:
            with open(comm) as f:
                if f.read().strip() == "orca":
                    return True
        except OSError:
            pass
    return False


if orca_running():
    print("Orca è già in funzione su questo computer: la prova con il lettore di schermo è saltata")
    sys.exit(77)

# Orca and its speech in a home of their own: the speech goes into a file.
home = tempfile.mkdtemp(prefix="orca-")
spoken = os.path.join(home, "parlato.txt")
config = os.path.join(home, ".config")
os.makedirs(os.path.join(config, "speech-dispatcher", "modules"))
with open(os.path.join(home, ".asoundrc"), "w") as f:
    f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
    f.write('AudioOutputMethod "alsa"\nDefaultModule cattura\nTimeout 2\n'
            'AddModule "cattura" "sd_generic" "cattura.conf"\nDefaultLanguage "it"\n')
with open(os.path.join(config, "speech-dispatcher", "modules", "cattura.conf"), "w") as f:
    f.write(f"GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> {spoken}\"\n"
            'GenericCmdDependency "printf"\nAddVoice "it" "MALE1" "it"\nDefaultVoice "MALE1"\n')
open(spoken, "w").close()
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config,
           XDG_DATA_HOME=os.path.join(home, ".local", "share"),
           XDG_CACHE_HOME=os.path.join(home, ".cache"))

app = find_app("tabella")
start = frame(app, "Tabella", pyatspi.STATE_ACTIVE)
orca = subprocess.Popen(["orca"], env=env, stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)


def finish():
    """Orca, the speech service it started and its home go, however the test ends. The service
    is found by the home it was given: it would otherwise keep running, and hold what it runs
    in."""
    orca.terminate()
    try:
        orca.wait(5)
    except subprocess.TimeoutExpired:
        orca.kill()
    for environ in glob.glob("/proc/[0-9]*/environ"):
        try:
            with open(environ, "rb") as f:
                ours = f"HOME={home}".encode() in f.read().split(b"\0")
            if ours:
                os.kill(int(environ.split("/")[2]), 9)
        except (OSError, ValueError):
            pass
    with open("/proc/self/mountinfo") as f:
        mounted = [line.split()[4] for line in f
                   if (line.split()[4] + "/").startswith(home + "/")]
    if mounted:
        print(f"{home} non rimossa: vi è montato {mounted}", file=sys.stderr)
    else:
        shutil.rmtree(home, ignore_errors=True)


atexit.register(finish)


def heard_so_far():
    with open(spoken, encoding="utf-8", errors="replace") as f:
        return f.read()


end = time.time() + 30
while time.time() < end and "Screen reader on" not in heard_so_far() and "attivato" not in heard_so_far():
    time.sleep(0.2)
time.sleep(2)

failures = []
transcript = []


def key(*keys, pause=0.7):
    for k in keys:
        subprocess.run(["xdotool", "key", k], check=True)
        time.sleep(pause)


def step(name, action, *phrases, timeout=6):
    """Runs an action and waits until every phrase has been spoken after it (a phrase that
    starts with "re:" is a pattern for a whole line)."""
    def found(phrase, said):
        if phrase.startswith("re:"):
            return re.search(phrase[3:], said, re.MULTILINE) is not None
        return phrase in said

    before = len(heard_so_far())
    action()
    deadline = time.time() + timeout
    said = ""
    while time.time() < deadline:
        said = heard_so_far()[before:]
        if all(found(p, said) for p in phrases):
            break
        time.sleep(0.2)
    time.sleep(0.5)
    said = heard_so_far()[before:]
    missing = [p for p in phrases if not found(p, said)]
    words = " / ".join(line for line in said.splitlines() if line.strip())
    transcript.append(f"[{name}] {words}")
    print(f"{'ok  ' if not missing else 'FAIL'} {name}: {words}"
          + (f"  -- missing {missing}" if missing else ""), flush=True)
    if missing:
        failures.append(name)
    return said


def exercise(window):
    """(minuend, subtrahend) of the row being answered, from the keypad's name."""
    for n in walk(window):
        m = re.fullmatch(r"(\d+) meno (\d+) uguale \?", n.name or "")
        if m and n.getRole() in (pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING):
            return int(m[1]), int(m[2])
    sys.exit("the keypad does not say which exercise it answers")


def wrong(window):
    a, b = exercise(window)
    key(str((a - b + 1) % 10), "Return")


def right(window):
    a, b = exercise(window)
    key(*list(str(a - b)), "Return")


step("scansione", lambda: key("space", "space"), "Tabella del 2")
step("scelta della tabella", lambda: key("Return"), "Tabella del 2: scelta", "Vai")
said = step("gli esercizi", lambda: key("Return"), "meno", "uguale", "0")
ex = frame(app, "TABELLA", pyatspi.STATE_ACTIVE)
a, b = exercise(ex)
first = f"{a} meno {b} uguale ?"
print(f"{'ok  ' if first in said else 'FAIL'} the keypad reads the first exercise: {first}")
if first not in said:
    failures.append("the keypad reads the first exercise")
step("risposta sbagliata", lambda: wrong(ex), "Risposta sbagliata", "Ti aiuto ?", "SI")
step("NO", lambda: key("space", "Return"), "NO", f"{a} meno {b} uguale")
step("risposta giusta", lambda: right(ex), "Giusto!")
a, b = exercise(ex)
step("SI dà il risultato", lambda: (wrong(ex), key("Return")), f"{a} meno {b} uguale {a - b}")
a, b = exercise(ex)
# The first "NO" was the first of three.
step("il terzo NO", lambda: [(wrong(ex), key("space", "Return")) for _ in range(2)],
     "Intervengo io", "OK")
step("OK dà il risultato", lambda: key("Return"), f"{a} meno {b} uguale {a - b}")
step("una cifra a scansione", lambda: key("space", "Return"), r"re:^(\w+ )?1\.?$")
step("C la cancella", lambda: key("c"), "cancellato")
for row in range(4, 10):
    step(f"riga {row + 1}", lambda: right(ex), "Giusto!")
step("fine della tabella", lambda: right(ex), "Tabella finita")
digits_off = [n for n in walk(ex) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "5"]
ok = bool(digits_off) and not digits_off[0].getState().contains(pyatspi.STATE_SENSITIVE)
print(f"{'ok  ' if ok else 'FAIL'} a switched-off digit reads as unavailable")
if not ok:
    failures.append("a switched-off digit reads as unavailable")
step("F10 porta al menu", lambda: key("F10"), "Autore")
step("la finestra dell'autore", lambda: key("Return"), "Autore", "Sito dell'autore")
# Back in the exercise window (Orca says the window's name, or not, as its timing goes).
step("Esc la chiude", lambda: key("Escape"), "Tabella finita", "Nuova Tabella")

if failures:
    sys.exit(f"{len(failures)} failed: {failures}")
print("1 passed, 0 failed")
