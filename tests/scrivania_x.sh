# A virtual X desktop for the tests that drive a program on it under Wine: sourced, not run.
# scrivania_x: Xvfb (1280x1024, or TABELLA_SCHERMO) with openbox, its files in $work, its processes added to the
# caller's pids (the caller ends them); exports DISPLAY.
scrivania_x() {
    exec 5>"$work/display"
    Xvfb -displayfd 5 -screen 0 "${TABELLA_SCHERMO:-1280x1024}x24" -nolisten tcp -noreset \
        >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n 1 "$work/display")"
    for _ in $(seq 100); do xset q >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
    wmctrl -m >/dev/null 2>&1 ||
        { cat "$work/openbox.log" >&2; echo "il window manager non parte" >&2; return 1; }
}
