#!/usr/bin/env bash
# The real program with settings files that are no good: binary garbage, values out of range,
# a settings folder that cannot be written (a file where the folder should be), a file that
# cannot be read. Each time the program starts and keeps running (killed after three seconds by
# the test), and says on standard error what it found.
set -uo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf --one-file-system "$work"' EXIT
failures=0
caso() { # caso NAME EXPECTED-STDERR-PATTERN PREPARE...
    local name="$1" pattern="$2"
    shift 2
    local home="$work/$name"
    mkdir -p "$home/.config/Tabella"
    "$@" "$home"
    (cd "$home" && HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
        timeout 3 "$program" >"$home/out" 2>"$home/err")
    local rc=$?
    if [ $rc -ne 124 ]; then
        echo "FAIL $name: the program ended (rc=$rc): $(cat "$home/err")"
        failures=$((failures + 1))
    elif ! grep -q "$pattern" "$home/err"; then
        echo "FAIL $name: it did not say /$pattern/: $(cat "$home/err")"
        failures=$((failures + 1))
    else
        echo "ok   $name: $(grep "$pattern" "$home/err" | head -n 1)"
    fi
}
spazzatura() { head -c 4096 /dev/urandom >"$1/.config/Tabella/tabella.ini"; }
fuori() { printf '[scansione]\nmodo=automatica\nscansione=99\ngiri=-3\n' >"$1/.config/Tabella/tabella.ini"; }
cartella_file() { rm -rf "$1/.config"; printf 'non una cartella' >"$1/.config"; }
illeggibile() {
    printf '[scansione]\nmodo=automatica\n' >"$1/.config/Tabella/tabella.ini"
    chmod 000 "$1/.config/Tabella/tabella.ini"
}
caso spazzatura "non è leggibile come impostazioni" spazzatura
caso fuori "fuori dall'intervallo" fuori
caso cartella_file "nessun file di impostazioni" cartella_file
if [ "$(id -u)" -ne 0 ]; then # root reads whatever the permissions say
    caso illeggibile "non si può leggere" illeggibile
fi
[ $failures -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "1 passed, 0 failed"
