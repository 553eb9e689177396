#!/usr/bin/env bash
# The windows at the display scales of school computers under Wine: 96 dots per inch on a
# 1366x768 laptop, 120 (125%) and 144 (150%) on 1920x1080, 192 (200%) on a 3840x2160 screen.
# Each on an Xvfb of that size with a window manager, the scale set in the build's Wine prefix
# (HKCU\Control Panel\Desktop\LogPixels, put back after); tst_scala_windows checks every
# window's proportions; no text that fits at 96 may overflow at another scale.
# scala_wine.sh TST_SCALA_WINDOWS.exe
set -euo pipefail
test_exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb openbox wmctrl xset wine wineserver; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 1; }
done
: "${WINEPREFIX:?WINEPREFIX: la cartella di Wine della build}"
export WINEDEBUG=-all QT_QPA_PLATFORM=windows
. "$here/../scripts/roots.sh"
. "$here/scrivania_x.sh"
. "$here/lavoro_wine.sh"
# The prefix's scale is put back when the check ends.
prima_della_fine() {
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
}
lavoro_wine scala
base="$work"
failed=0
for scala in 96:1366x768 120:1920x1080 144:1920x1080 192:3840x2160; do
    dpi="${scala%%:*}"
    work="$base/$dpi"
    mkdir -p "$work"
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    TABELLA_SCHERMO="${scala#*:}" scrivania_x
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -k
    wineserver -w
    if TABELLA_DPI="$dpi" TABELLA_FUORI="$(winepath -w "$work/fuori.txt")" \
        timeout 300 "$here/wine.sh" "$test_exe" >"$work/log" 2>&1; then
        echo "ok   $dpi dpi on ${scala#*:}: $(grep -o '[0-9]* controls.*' "$work/log")"
    else
        echo "FAIL $dpi dpi on ${scala#*:}"
        cat "$work/log"
        failed=$((failed + 1))
    fi
    kill "${pids[@]}" 2>/dev/null || true
    wait "${pids[@]}" 2>/dev/null || true
    pids=()
    if [ "$dpi" != 96 ] && [ -f "$work/fuori.txt" ] && [ -f "$base/96/fuori.txt" ]; then
        nuovi="$(comm -23 <(sort "$work/fuori.txt") <(sort "$base/96/fuori.txt"))"
        if [ -n "$nuovi" ]; then
            echo "FAIL at $dpi dpi these texts overflow, which fit at 96: $nuovi"
            failed=$((failed + 1))
        fi
    fi
done
[ "$failed" -eq 0 ] && echo "0 failed"
exit "$failed"
