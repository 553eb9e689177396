# The work folder of a check under Wine, and its end: sourced, not run (after scripts/roots.sh).
# lavoro_wine NAME: a new folder /tmp/tabella-NAME.XXXXXX, in $work, readable by the private
# print server's filters; when the script ends, what it started in the background (the process
# ids it adds to $pids) is stopped, Wine's server with every program it runs, and the folder is
# removed (kept when TABELLA_TIENI is set, to look at). A script with more to put back first
# defines prima_della_fine, which runs once Wine's programs are stopped.
lavoro_wine() {
    work="$(mktemp -d "/tmp/tabella-$1.XXXXXX")"
    chmod 755 "$work"
    lavoro_wine_cartella="$work"
    pids=()
    trap fine_lavoro_wine EXIT
}

fine_lavoro_wine() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    if declare -F prima_della_fine >/dev/null; then
        prima_della_fine
    fi
    wineserver -w 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${TABELLA_TIENI:-}" ] || remove_tree "$lavoro_wine_cartella"
}
