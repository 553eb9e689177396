#!/usr/bin/python3
"""The highlighted buttons' names spoken: the program scans the start screen's tables by
itself with spoken names switched on, and speech-dispatcher (its speech caught as text, see
sessione.sh) says each table button as it is highlighted, in order; a press of the switch
chooses the table, and the next highlight, "Vai", is said too. Scanning by groups
(TABELLA_SCANSIONE with gruppi=sì), the groups' names are said instead, the rows of tables and
the column of commands, and a press enters the group highlighted: its first button is said."""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_comune import find_app, frame, walk

if not os.path.exists("/usr/bin/speech-dispatcher"):
    print("manca speech-dispatcher: la prova della voce è saltata")
    sys.exit(77)
spoken_file = os.environ["TABELLA_PARLATO"]


def spoken():
    with open(spoken_file, encoding="utf-8", errors="replace") as f:
        return [line.strip() for line in f if line.strip()]


app = find_app("tabella")
start = frame(app, "Tabella", pyatspi.STATE_ACTIVE)
GRUPPI = "gruppi=s" in os.environ.get("TABELLA_SCANSIONE", "")
tables = [str(n) for n in range(10, 21)]
names = ["riga dieci undici dodici", "riga tredici quattordici quindici",
         "riga sedici diciassette diciotto", "riga diciannove venti",
         "Vai Ripristina Esci"] if GRUPPI else tables
end = time.time() + 30
while time.time() < end and len([w for w in spoken() if w in names]) < 5:
    time.sleep(0.2)
said = [w for w in spoken() if w in names]
# The first ones may be lost while the speech service starts; those said come in scan order.
runs = [b for a, b in zip(said, said[1:])
        if names.index(b) == (names.index(a) + 1) % len(names)]
ok = len(said) >= 5 and len(runs) >= len(said) - 2
print(f"{'ok  ' if ok else 'FAIL'} the {'groups' if GRUPPI else 'tables'} are said as the scan "
      f"highlights them: {said}")
if not ok:
    sys.exit(1)
before = len(spoken())
subprocess.run(["xdotool", "key", "F8"], check=True)  # the switch: a table, or a group entered
wanted = tables + ["Vai"] if GRUPPI else ["Vai"]  # by groups: the row's or column's first
end = time.time() + 15
while time.time() < end and not any(w in wanted for w in spoken()[before:]):
    time.sleep(0.2)
ok = any(w in wanted for w in spoken()[before:])
print(f"{'ok  ' if ok else 'FAIL'} after a choice the next highlight is said: {spoken()[before:before + 4]}")
if not ok:
    sys.exit(1)
print("1 passed, 0 failed")
