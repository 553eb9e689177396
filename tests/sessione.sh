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
    # What the program started in its home (a speech service) goes too, found by that home.
    local e
    for e in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$e"; } 2>/dev/null | grep -qx "HOME=$work" &&
            kill "$(cut -d/ -f3 <<<"$e")" 2>/dev/null
    done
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
    # Its speech, when it speaks, is caught as text in parlato.txt: a speech-dispatcher module
    # that writes instead of speaking, and a sound device that is none.
    if [[ "${TABELLA_SCANSIONE:-}" == *voce=true* ]]; then
        export TABELLA_PARLATO="$work/parlato.txt"
        : >"$TABELLA_PARLATO"
        mkdir -p "$work/.config/speech-dispatcher/modules"
        printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/.asoundrc"
        printf '%s\n' 'AudioOutputMethod "alsa"' 'DefaultModule cattura' 'Timeout 5' \
            'AddModule "cattura" "sd_generic" "cattura.conf"' 'DefaultLanguage "it"' \
            >"$work/.config/speech-dispatcher/speechd.conf"
        printf '%s\n' "GenericExecuteSynth \"printf '%s\\\\n' \\'\$DATA\\' >> $TABELLA_PARLATO\"" \
            'GenericCmdDependency "printf"' 'AddVoice "it" "MALE1" "it"' 'DefaultVoice "MALE1"' \
            >"$work/.config/speech-dispatcher/modules/cattura.conf"
    fi
    (cd "$work" && HOME="$work" CUPS_SERVER="$work/nessun-server.sock" exec "$program") \
        >"$work/program.log" 2>&1 &
    pids+=($!)
}
