#!/usr/bin/env bash
# The Windows program on a real desktop under Wine: Xvfb with a window manager, a private print
# server whose default queue is a PostScript printer writing to a file, and the Wine prefix of
# the build (WINEPREFIX) with Arial's and Courier New's metric twins. Real keys and clicks reach
# the program through Wine's X driver as Windows messages; tastiera_wine.py drives it and reads
# its state from the reporter (tabella_sonda.exe); then the page the program printed is read
# back. scrivania_wine.sh SONDA.exe [SECONDS]
set -euo pipefail
sonda="$1"
seconds="${2:-600}"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb openbox wmctrl xdotool setxkbmap xset wine cupsd lpadmin lpstat gs ppdc python3; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 1; }
done
: "${WINEPREFIX:?WINEPREFIX: la cartella di Wine della build}"
export WINEDEBUG=-all

. "$here/../scripts/roots.sh"
. "$here/lavoro_wine.sh"
lavoro_wine wine

# The print server, all in the work folder; its one queue a PostScript driver (CUPS's generic
# one: the printable area starts 12 pt inside the sheet) writing to a file.
. "$here/cups_privato.sh"
avvia_cups "$work"
lpadmin -p Aula -E -v "file://$work/out/pagina.ps" -P "$work/ppd/generic.ppd" -o PageSize=A4
lpoptions -d Aula >/dev/null

# The desktop.
. "$here/scrivania_x.sh"
scrivania_x
setxkbmap us

# A Wine server of this desktop's own: one left by programs run without a display (the unit
# tests) would keep its desktop process, which has no display driver, and no window of the
# program would ever become active.
wineserver -k 2>/dev/null || true
wineserver -w
# The program, with its settings in a profile of its own and Documents for a saved page.
export TABELLA_STATO="$work/stato.txt"
wine "$sonda" "Z:$TABELLA_STATO" >"$work/program.log" 2>&1 &
pids+=($!)
rc=0
timeout "$seconds" python3 "$here/tastiera_wine.py" || rc=$?
[ "$rc" -eq 0 ] || { cat "$work/program.log" >&2; [ -f "$TABELLA_STATO" ] && cat "$TABELLA_STATO" >&2; exit 1; }

# The page: what the program handed to the queue is in the spool, read back at 1440 dpi (a
# unit a twip).
for _ in $(seq 300); do
    lpstat -W completed -o Aula 2>/dev/null | grep -q . && break
    sleep 0.1
done
page="$(ls -t "$work"/spool/d*-001 2>/dev/null | head -n 1)"
[ -n "$page" ] || { echo "nessuna pagina nella coda" >&2; cat "$work/log/error_log" >&2; exit 1; }
gs -q -dNOPAUSE -dBATCH -r1440 -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile="$work/testo.xml" "$page"
python3 "$here/pagina_wine.py" "$work/testo.xml"
