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
