#!/usr/bin/env bash
# Runs the real program as a native client of a real Wayland compositor (sway, headless) with
# an accessibility bus, then a check that drives it through the compositor's virtual keyboard
# and pointer: wayland.sh PROGRAM CHECK.py [SCALE] [SECONDS]. The session has no Xwayland: the
# program cannot fall back to X. With TABELLA_XWAYLAND=1 the session has Xwayland and the
# program runs through it, as an X client, for comparison. Exits 77 (skipped) when the
# compositor or Qt's Wayland plugin cannot be had.
set -euo pipefail
program="$(realpath "$1")"
check="$2"
scale="${3:-1}"
seconds="${4:-120}"
for tool in sway xkbcli; do
    command -v "$tool" >/dev/null || { echo "manca $tool: la prova su Wayland è saltata" >&2; exit 77; }
done
plugin="$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null | head -n 1)"
[ -n "$plugin" ] || { echo "manca il modulo Wayland di Qt (qt6-wayland): la prova su Wayland è saltata" >&2; exit 77; }
for tool in dbus-launch /usr/bin/python3 grim setpriv; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 1; }
done
. "$(dirname "$0")/sessione.sh"
chmod 755 "$work"

# sway will not run as root: there it runs as an unused user id, and the program and the check
# (root) reach its socket all the same.
mkdir -p "$work/run" "$work/sway-home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$work/run" "$work/sway-home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$work/run"
xwayland="${TABELLA_XWAYLAND:-0}"
if [ "$xwayland" = 1 ]; then
    command -v Xwayland >/dev/null || { echo "manca Xwayland: la prova è saltata" >&2; exit 77; }
    x_before="$(ls /tmp/.X11-unix 2>/dev/null || true)"
fi
printf 'output HEADLESS-1 mode 1280x1024 scale %s\nxwayland %s\ndefault_border none\n' \
    "$scale" "$([ "$xwayland" = 1 ] && echo force || echo disable)" >"$work/sway.conf"
chmod 644 "$work/sway.conf"
env -i PATH=/usr/bin:/bin HOME="$work/sway-home" XDG_RUNTIME_DIR="$work/run" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/run/wayland-1" ] && break; sleep 0.1; done
[ -S "$work/run/wayland-1" ] || { cat "$work/sway.log" >&2; echo "sway non parte" >&2; exit 1; }

SWAYSOCK="$(ls "$work"/run/sway-ipc.*.sock | head -n 1)"
export SWAYSOCK
mkdir -p "$work/rt"
chmod 700 "$work/rt"
export XDG_RUNTIME_DIR="$work/rt" WAYLAND_DISPLAY="$work/run/wayland-1" QT_QPA_PLATFORM=wayland
export TABELLA_SCALA="$scale" TABELLA_FOTO="${TABELLA_FOTO:-}"
unset DISPLAY
if [ "$xwayland" = 1 ]; then
    # sway's Xwayland takes the lowest free display: the one that was not there before. It
    # lets in its own user only; the program's user is let in too.
    for _ in $(seq 100); do
        nuovo="$(comm -13 <(echo "$x_before") <(ls /tmp/.X11-unix 2>/dev/null || true) | head -n 1)"
        [ -n "$nuovo" ] && break
        sleep 0.1
    done
    [ -n "$nuovo" ] || { cat "$work/sway.log" >&2; echo "Xwayland non parte" >&2; exit 1; }
    export DISPLAY=":${nuovo#X}" QT_QPA_PLATFORM=xcb
    for _ in $(seq 100); do
        env -i DISPLAY="$DISPLAY" "${as_user[@]}" xhost "+si:localuser:$(id -un)" >/dev/null 2>&1 && break
        sleep 0.1
    done
fi
avvia_bus
avvia_programma
timeout "$seconds" /usr/bin/python3 "$check" || {
    grep -v "is not owned by UID" "$work/program.log" >&2; tail -n 20 "$work/sway.log" >&2; exit 1; }
