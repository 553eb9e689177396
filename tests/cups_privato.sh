# A private print server's configuration, for the tests that print: sourced, not run.
# configura DIR LISTEN...: its configuration and folders, all inside DIR, listening on each
# LISTEN (a socket's path or an address); with server_bin set, the server's programs are taken
# from that folder.
configura() {
    local dir="$1" l
    shift
    mkdir -p "$dir"/{root,spool,cache,state,temp,log}
    chmod 1777 "$dir/temp"
    {
        for l in "$@"; do echo "Listen $l"; done
        cat <<CONF
PreserveJobFiles Yes
DirtyCleanInterval 0
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    } >"$dir/cupsd.conf"
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/temp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
${server_bin:+ServerBin $server_bin}
CONF
}

# avvia_cups DIR: the server `configura` describes running from DIR (its socket DIR/cups.sock),
# the programs' CUPS_SERVER pointing at it, DIR/out open to its jobs and CUPS's generic
# PostScript driver made in DIR/ppd (its printable area starts 12 pt inside the sheet); the
# server's process added to the caller's pids.
avvia_cups() {
    local dir="$1"
    mkdir -p "$dir"/{out,client}
    chmod 1777 "$dir/out"
    configura "$dir" "$dir/cups.sock"
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
    pids+=($!)
    export CUPS_SERVER="$dir/cups.sock" CUPS_SERVERROOT="$dir/client"
    for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
    lpstat -r >/dev/null || { cat "$dir/log/error_log" >&2; return 1; }
    ppdc -d "$dir/ppd" /usr/share/cups/drv/sample.drv
}
