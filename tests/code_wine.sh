#!/usr/bin/env bash
# The printer's states that Wine passes from a print server to Windows programs, and what the
# program tells the teacher then: a private print server with one queue, made ready, stopped,
# rejecting jobs, or pointing at a printer that does not answer; tst_coda_windows prints the
# page under Wine each time. Wine (8.0) passes none of them: its spooler shows the printer with
# no state (0) in every case and hands the page to the print server at once, so the program
# says nothing, as it does for a page printed; the messages for the spooler's states are the
# unit table's (tst_stampa). A Wine that passes them fails here, to be told what it shows.
# code_wine.sh TST_CODA_WINDOWS.exe
set -euo pipefail
test_exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in cupsd lpadmin lpstat cupsdisable cupsenable cupsreject cupsaccept ppdc wine; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 1; }
done
: "${WINEPREFIX:?WINEPREFIX: la cartella di Wine della build}"
# The windows platform: the fonts are the system's, which only it reads (it opens no window).
export WINEDEBUG=-all QT_QPA_PLATFORM=windows
. "$here/../scripts/roots.sh"
. "$here/lavoro_wine.sh"
lavoro_wine code
. "$here/cups_privato.sh"
avvia_cups "$work"
failed=0
# case NAME EXPECTED DEVICE [QUEUE COMMANDS...]: the queue made anew, then the page printed.
case_() {
    local name="$1" expected="$2" device="$3"
    shift 3
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    lpadmin -x Aula 2>/dev/null || true
    lpadmin -p Aula -E -v "$device" -P "$work/ppd/generic.ppd" -o PageSize=A4
    lpoptions -d Aula >/dev/null
    for c in "$@"; do $c Aula; done
    if TABELLA_ATTESO="$expected" TABELLA_STATO=0 timeout 120 "$here/wine.sh" "$test_exe" >"$work/$name.log" 2>&1; then
        echo "ok   $name: $(grep -o 'stato 0x[0-9a-f]*' "$work/$name.log"); $(grep -o 'detto: .*' "$work/$name.log")"
    else
        echo "FAIL $name"
        cat "$work/$name.log"
        failed=$((failed + 1))
    fi
}
case_ pronta "" "file://$work/out/pagina.ps"
# The ready queue printed the page: the print server wrote it.
for _ in $(seq 100); do [ -s "$work/out/pagina.ps" ] && break; sleep 0.1; done
if [ -s "$work/out/pagina.ps" ]; then echo "ok   pronta: the page reached the queue"
else echo "FAIL pronta: no page reached the queue"; failed=$((failed + 1)); fi
case_ ferma "" "file://$work/out/pagina.ps" cupsdisable
case_ rifiuta "" "file://$work/out/pagina.ps" cupsreject
case_ spenta "" "socket://127.0.0.1:9"
[ "$failed" -eq 0 ] && echo "0 failed"
exit "$failed"
