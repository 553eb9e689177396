# What the tests of the real program in a desktop session share (sourced by atspi.sh and
# wayland.sh): a work folder and the processes started, both gone however the test ends; the
# session bus with the accessibility bus; the program itself.
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "manca $launcher" >&2; exit 1; }

. "$(dirname "${BASH_SOURCE[0]}")/../scripts/roots.sh"
work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    remove_tree "$work"
}
trap cleanup EXIT

# A session bus, and the accessibility bus that the program and the check meet on.
avvia_bus() {
    eval "$(dbus-launch --sh-syntax)"
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    pids+=($!)
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The program, in a home of its own and with no print server: a page printed by mistake is
# saved in the work folder.
avvia_programma() {
    # The teacher's scanning settings, when the test gives them.
    if [ -n "${TABELLA_SCANSIONE:-}" ]; then
        mkdir -p "$work/.config/Tabella"
        printf '[scansione]\n%s\n' "${TABELLA_SCANSIONE// /$'\n'}" >"$work/.config/Tabella/tabella.ini"
    fi
    (cd "$work" && HOME="$work" CUPS_SERVER="$work/nessun-server.sock" exec "$program") \
        >"$work/program.log" 2>&1 &
    pids+=($!)
}
