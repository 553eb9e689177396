#!/usr/bin/python3
"""Checks the page the Windows program printed under Wine, as the print server received it
from Wine's PostScript driver and Ghostscript read it back at 1440 dpi (txtwrite, a unit a
twip): the heading and the left column start 1000 twips from the printable area's left edge,
the right column 6000, the rows keep their pitch of 400 twips (the lower block 800 below), all
within 6 twips. The queue's driver (CUPS's generic PostScript printer) puts the printable area
240 twips inside the sheet. pagina_wine.py TEXT.xml"""
import html
import re
import sys

MARGIN = 240
TOLERANCE = 6
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
spans = [(int(m[1]), int(m[2]), m[3]) for m in
         re.finditer(r'<span bbox="(\d+) (\d+) \d+ \d+"[^>]*>(.*?)</span>', text, re.S)]
found = [(x, y) for x, y, _ in spans]
failures = []


def check(what, ok, detail=""):
    print(f"{'ok  ' if ok else 'FAIL'} {what}" + ("" if ok else f" ({detail})"))
    if not ok:
        failures.append(what)


def row_starts(column):
    return sorted({y for x, y in found if abs(x - (MARGIN + column)) <= TOLERANCE})


# Wine's driver draws a glyph at a time: the letters are read in their order on the page.
# Its PostScript names the minus sign "hyphen", which Ghostscript reads as a soft hyphen.
letters = html.unescape("".join(re.findall(r'<char [^>]*c="([^"]*)"', text)))
letters = re.sub(r"\s", "", letters.replace("\xad", "-"))
check("the page has the heading", "SCUOLAELEMENTAREDI" in letters, letters[:80])
check("the page has thirty exercises", len(re.findall(r"\d+-\d+=", letters)) == 30, letters)
left, right = row_starts(1000), row_starts(6000)
check("the heading and 20 left-column lines start 1000 twips in", len(left) == 21,
      (left, sorted({x for x, _ in found})))
check("10 right-column lines start 6000 twips in", len(right) == 10, right)
if len(left) == 21 and len(right) == 10:
    lines = left[1:]
    tops = [3600 + 400 * i for i in range(11)] + [8400 + 400 * i for i in range(9)]
    tops_right = [4000 + 400 * i for i in range(10)]
    base = lines[0] - 3600
    bad = [(y, t) for y, t in zip(lines + right, tops + tops_right)
           if abs(y - base - t) > TOLERANCE]
    check("rows 400 twips apart, the lower block 800 below, the right column level with the "
          "left", not bad, bad)
sys.exit(1 if failures else 0)
