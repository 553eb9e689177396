#!/usr/bin/env python3
"""No two units of the sources depend on each other, directly or round a longer loop.

A unit is a header with its sources (keyboard/xkb/keymap.h, its .cpp and
keyboard/wayland/waylandkeymap.cpp are the unit keyboard/xkb/keymap); it depends on the units
whose headers it includes. cicli_include.py SRC
"""
import os
import re
import sys

src = sys.argv[1]
same_unit = {"keyboard/wayland/waylandkeymap": "keyboard/xkb/keymap"}
depends = {}
for folder, _, names in sorted(os.walk(src)):
    for name in sorted(names):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(folder, name)
        unit = os.path.splitext(os.path.relpath(path, src))[0]
        unit = same_unit.get(unit, unit)
        with open(path, encoding="utf-8") as f:
            for header in re.findall(r'^#include "([a-z]+(?:/\w+)+)\.h"', f.read(), re.M):
                if header != unit:
                    depends.setdefault(unit, set()).add(header)

cycles = set()


def walk(unit, path):
    for other in sorted(depends.get(unit, ())):
        if other in path:
            loop = path[path.index(other):]
            first = loop.index(min(loop))  # one name for each loop, wherever it was entered
            cycles.add(" -> ".join(loop[first:] + loop[:first] + [min(loop)]))
        elif len(path) < 20:
            walk(other, path + [other])


for unit in sorted(depends):
    walk(unit, [unit])
for cycle in sorted(cycles):
    print("FAIL: units that include each other:", cycle)
print(f"{len(depends)} units, {len(cycles)} cycles")
sys.exit(1 if cycles else 0)
