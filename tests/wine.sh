#!/usr/bin/env bash
# Runs a Windows test program of the build under Wine (CTest's emulator for the Windows build):
# what the test writes comes back on standard output, and its exit code is this script's. Wine
# hands a program's standard output to a pipe only when it writes to a console, so the test
# writes to a file that is printed afterwards. Wine keeps the QT_ variables of the environment
# from Windows programs: the platform (offscreen) is given on the command line instead, to the
# programs that have one.
program="$1"
shift
platform=()
if [ -n "${QT_QPA_PLATFORM:-}" ] &&
    x86_64-w64-mingw32-objdump -p "$program" | grep -q 'DLL Name: Qt6Gui.dll'; then
    platform=(-platform "$QT_QPA_PLATFORM")
fi
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# What Wine itself writes goes to a file too: a program of its writing to a file it was handed
# as its standard output can write over what came before it.
log="$(mktemp)"
trap 'rm -f "$out" "$log"' EXIT
WINEDEBUG="${WINEDEBUG:--all}" wine "$program" "${platform[@]}" -o "Z:$out,txt" "$@" >"$log" 2>&1
code=$?
cat "$log" "$out"
exit "$code"
