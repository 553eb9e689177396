#!/usr/bin/python3
"""Checks the page a driver queue printed: the sheet is the queue's paper, the left and right
columns and the heading stand 1000 and 6000 twips from the printable area's left edge, the
rows keep their pitch of 400 twips, and every text stands where it stood on the page the
program handed over: the queue printed it unscaled and unshifted.

Arguments: paper name, "media width height left top" (twips), what the printer got (the
driver's PostScript, or a PDF), Ghostscript's text of it and of the program's page (txtwrite
at 1440 dpi), and optionally the printable area's margin in twips ("-": not checked)."""
import re
import subprocess
import sys

size, paper, postscript, printed, handed = sys.argv[1:6]
# The printable area the queue's driver gives, in twips from the sheet's corner ("-": the
# printer's own, not checked).
margin = sys.argv[6] if len(sys.argv) > 6 else "240"
media, width, height, left, top = paper.split()
width, height, left, top = (float(v) for v in (width, height, left, top))

failures = []


def check(what, ok, detail=""):
    print(f"{'ok  ' if ok else 'FAIL'} {size}: {what}" + ("" if ok else f" ({detail})"))
    if not ok:
        failures.append(what)


def words(path):
    """(x, y) of each run of text, in twips from the sheet's top-left corner."""
    text = open(path, encoding="utf-8", errors="replace").read()
    return [(int(m[1]), int(m[2])) for m in re.finditer(r'<span bbox="(\d+) (\d+) \d+ \d+"', text)]


expected_sheet = {"Letter": (12240, 15840), "A4": (11906, 16838)}[size]
check("the queue's paper is the one it is set to",
      abs(width - expected_sheet[0]) < 10 and abs(height - expected_sheet[1]) < 10, paper)
if margin != "-":
    check(f"the printable area starts {margin} twips inside the sheet",
          abs(left - float(margin)) < 1 and abs(top - float(margin)) < 1, paper)
data = open(postscript, "rb").read()
if data.startswith(b"%PDF"):
    info = subprocess.run(["pdfinfo", postscript], capture_output=True, text=True).stdout
    bbox = re.search(r"Page size:\s*([\d.]+) x ([\d.]+) pts", info)
else:
    bbox = re.search(rb"%%HiResBoundingBox: 0 0 ([\d.]+) ([\d.]+)", data)
check("the printer got a page of that paper",
      bbox is not None and abs(float(bbox[1]) * 20 - width) < 20
      and abs(float(bbox[2]) * 20 - height) < 20, bbox and bbox.group(0))

out = words(printed)
src = words(handed)


def row_starts(found, column, tolerance):
    """The rows whose text starts `column` twips from the printable area's left edge."""
    return sorted({y for x, y in found if abs(x - (left + column)) <= tolerance})


# The program's page: exact to the twip.
starts, right = row_starts(src, 1000, 1), row_starts(src, 6000, 1)
check("page handed over: the heading and 20 left-column lines start 1000 twips in",
      len(starts) == 21, starts)
check("page handed over: 10 right-column lines start 6000 twips in", len(right) == 10, right)
if len(starts) == 21 and len(right) == 10:
    lines = starts[1:]
    # Lines 0..10 at 3600 + 400 i, lines 21..29 at 8400 + 400 (i - 21), 11..20 at
    # 4000 + 400 (i - 11): relative to line 0.
    tops = [3600 + 400 * i for i in range(11)] + [8400 + 400 * i for i in range(9)]
    tops_right = [4000 + 400 * i for i in range(10)]
    base = lines[0] - 3600
    bad = [(y, t) for y, t in zip(lines + right, tops + tops_right) if abs(y - base - t) > 1]
    check("page handed over: rows 400 twips apart, the lower block 800 below, the right column "
          "level with the left", not bad, bad)
# The printed page: the driver writes its PostScript at 720 dpi (2 twips) and draws the
# printer's fonts, whose baselines it rounds by a few twips more; nothing may move further than
# that, and nothing is scaled (the last row moves no more than the first).
# A driverless printer gets the page as PDF, which the queue rewrites for it, placing it on the
# printer's sheet to a fraction of a point: there every line must stand within 6 twips of its
# place.
across, down = (6, 6) if data.startswith(b"%PDF") else (2, 8)
printed_rows = row_starts(out, 1000, across) + row_starts(out, 6000, across)
handed_rows = starts + right
check(f"printed: the same rows start 1000 and 6000 twips in (to {across} twips)",
      len(printed_rows) == len(handed_rows), printed_rows)
moved = [(a, b) for a, b in zip(handed_rows, printed_rows) if abs(a - b) > down]
check(f"printed: every row where the page handed over has it (to {down} twips)", not moved, moved)
print(f"{size}: rows handed over {handed_rows[:4]}..., printed {printed_rows[:4]}...")
sys.exit(1 if failures else 0)
