#!/usr/bin/env python3
"""No two units of the sources depend on each other, directly or round a longer loop.

A unit is a header with its sources (keymap.h, keymap.cpp and waylandkeymap.cpp are the unit
platform/keymap); it depends on the units whose headers it includes. cicli_include.py SRC
"""
import os
import re
import sys

src = sys.argv[1]
same_unit = {"platform/waylandkeymap": "platform/keymap"}
depends = {}
for folder in sorted(os.listdir(src)):
    if not os.path.isdir(os.path.join(src, folder)):
        continue
    for name in sorted(os.listdir(os.path.join(src, folder))):
        if not name.endswith((".h", ".cpp")):
            continue
        unit = f"{folder}/{os.path.splitext(name)[0]}"
        unit = same_unit.get(unit, unit)
        with open(os.path.join(src, folder, name), encoding="utf-8") as f:
            for header in re.findall(r'^#include "([a-z]+/\w+)\.h"', f.read(), re.M):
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
