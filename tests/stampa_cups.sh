#!/usr/bin/env bash
# End to end on a real print queue: starts a private CUPS server (its own configuration and
# spool in a temporary folder), makes a file queue its default, prints thirty exercises
# through the program's own code and checks the page that reaches the queue, then the page a
# PostScript driver and a driverless printer make of it, and every way printing can fail. The
# machine's own printers are never touched: every client talks to the private server only.
set -euo pipefail

helper="$1"
out_copy="${2:-}"
for tool in cupsd lpadmin lpstat pdftotext ppdc gs python3; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 1; }
done

. "$(dirname "$0")/../scripts/roots.sh"
work="$(mktemp -d /tmp/tabella-cups.XXXXXX)"
chmod 755 "$work"
pid=""
altri=() # the other processes the test starts: servers, printers, a network namespace
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ ${#altri[@]} -eq 0 ] || kill "${altri[@]}" 2>/dev/null
    remove_tree "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{out,home,client}
chmod 1777 "$work/out"
. "$(dirname "$0")/cups_privato.sh"
server_bin="$work/bin"
configura "$work" "$work/cups.sock"

# The server's programs are the system's, but for one backend of the test's own, "finta": a
# printer that reports itself off or out of paper, as a real one's backend does, and keeps the
# job waiting.
mkdir -p "$work/bin/backend"
for d in /usr/lib/cups/*; do
    [ "$(basename "$d")" = backend ] || ln -s "$d" "$work/bin/$(basename "$d")"
done
for b in /usr/lib/cups/backend/*; do ln -s "$b" "$work/bin/backend/"; done
cat > "$work/bin/backend/finta" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && exit 0
case "$DEVICE_URI" in
    *spenta) echo "STATE: +offline-report" >&2 ;;
    *senzacarta) echo "STATE: +media-empty" >&2 ;;
esac
sleep 120
BACKEND
chmod 755 "$work/bin/backend/finta" "$work/bin" "$work/bin/backend"

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
pid=$!

export CUPS_SERVER="$work/cups.sock" HOME="$work/home" CUPS_SERVERROOT="$work/client"
for _ in $(seq 100); do
    [ -S "$work/cups.sock" ] && lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
done
lpstat -r >/dev/null || { cat "$work/log/error_log" >&2 || true; exit 1; }

lpadmin -p Aula -E -v "file://$work/out/page.prn" -m raw 2>/dev/null
lpoptions -d Aula >/dev/null

QT_QPA_PLATFORM=offscreen "$helper"

# The job is done once the server lists it as completed; its page is the data the queue
# received (kept in the spool), or what the queue's file device wrote.
for _ in $(seq 200); do
    lpstat -W completed -o Aula 2>/dev/null | grep -q . && break
    sleep 0.1
done
page="$work/out/page.prn"
[ -s "$page" ] || page="$(ls "$work"/spool/d*-001 2>/dev/null | head -n 1)"
[ -n "$page" ] && [ -s "$page" ] || { echo "nessuna pagina nella coda" >&2; cat "$work/log/error_log" >&2; exit 1; }
[ -n "$out_copy" ] && cp "$page" "$out_copy"

# Spaces as pdftotext lays them out are not the program's: compare words only.
text="$(pdftotext -layout "$page" - | tr -s ' ')"
grep -q "SCUOLA ELEMENTARE DI" <<<"$text" || { echo "manca l'intestazione" >&2; exit 1; }
for n in $(seq 0 29); do
    m=$(( 10 * (n / 10 + 1) )); s=$(( n % 10 + 1 )); d=$(( m - s ))
    line="$m - $s = $d"
    grep -qF -- "$line" <<<"$text" || { echo "manca la riga $n: $line" >&2; echo "$text" >&2; exit 1; }
done

# A queue with a driver, CUPS's Generic PostScript Printer (its PPD says the printable area
# starts 12 pt inside the sheet, on Letter and on A4): the page is laid out on the queue's
# paper from the printable area's corner and printed unscaled. The driver's PostScript is read
# back at 1440 dpi (one unit a twip) with Ghostscript; its PostScript is written at 720 dpi, so
# places are checked to 2 twips.
ppdc -d "$work/ppd" /usr/share/cups/drv/sample.drv
for size in Letter A4; do
    out="$work/out/laser-$size.ps"
    for _ in $(seq 50); do
        lpadmin -p "Laser$size" -E -v "file://$out" -P "$work/ppd/generic.ppd" \
            -o "PageSize=$size" 2>/dev/null || true
        lpstat -v "Laser$size" >/dev/null 2>&1 && break
        sleep 0.2
    done
    lpoptions -d "Laser$size" >/dev/null
    paper="$(QT_QPA_PLATFORM=offscreen "$helper" --carta)"
    echo "carta della coda Laser$size: $paper"
    QT_QPA_PLATFORM=offscreen "$helper"
    for _ in $(seq 300); do
        lpstat -W completed -o "Laser$size" 2>/dev/null | grep -q . && break
        sleep 0.1
    done
    [ -s "$out" ] || { echo "il driver non ha prodotto la pagina ($size)" >&2; cat "$work/log/error_log" >&2; exit 1; }
    gs -q -dNOPAUSE -dBATCH -r1440 -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile="$work/testo-$size.xml" "$out"
    source="$(ls -t "$work"/spool/d*-001 | head -n 1)"
    gs -q -dNOPAUSE -dBATCH -r1440 -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile="$work/sorgente-$size.xml" "$source"
    python3 "$(dirname "$0")/posti_stampa.py" "$size" "$paper" "$out" "$work/testo-$size.xml" \
        "$work/sorgente-$size.xml" || exit 1
done

# Driverless printers (IPP Everywhere), emulated by ippeveprinter on the loopback: a queue made
# with "-m everywhere" sends them PDF, which they keep. It is read back and checked as the
# driver's page above, on the printer's Letter and on A4. ippeveprinter needs a D-Bus for its
# service announcements (none are made: "-r off"), and "localhost" to name the IPv6 loopback
# too; where the machine's hosts file does not say so (containers, bare chroots), the printers
# read a hosts file of the test's own through nss_wrapper.
senzafili=""
eve_pids=()
vicino=()
if ! command -v ippeveprinter >/dev/null; then
    senzafili="manca ippeveprinter (cups-ipp-utils)"
else
    eval "$(dbus-launch --sh-syntax)"
    trap 'kill "${eve_pids[@]}" "$DBUS_SESSION_BUS_PID" 2>/dev/null; cleanup' EXIT
    export DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
    printf '127.0.0.1 localhost\n::1 localhost\n' >"$work/hosts"
    if ! getent ahostsv6 localhost | grep -q '^::1 '; then
        vicino=(env LD_PRELOAD=libnss_wrapper.so NSS_WRAPPER_HOSTS="$work/hosts")
        "${vicino[@]}" getent ahostsv6 localhost | grep -q '^::1 ' ||
            senzafili="\"localhost\" non indica il loopback IPv6, e manca libnss-wrapper"
    fi
fi
porta_libera() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
# A driverless printer of the test's own, and its queue: name, then ippeveprinter's options.
senza_fili() {
    local nome="$1" porta; shift
    porta="$(porta_libera)"
    mkdir -p "$work/eve-$nome"
    "${vicino[@]}" ippeveprinter -r off -n localhost -p "$porta" -k -d "$work/eve-$nome" "$@" "$nome" \
        >"$work/log/eve-$nome" 2>&1 &
    eve_pids+=($!)
    eval "eve_$nome=$!"
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null && break
        sleep 0.1
    done
    for _ in $(seq 50); do
        lpadmin -p "$nome" -E -v "ipp://127.0.0.1:$porta/ipp/print" -m everywhere 2>/dev/null &&
            [ -s "$CUPS_SERVERROOT/ppd/$nome.ppd" ] || [ -s "$work/root/ppd/$nome.ppd" ] && break
        sleep 0.2
    done
    lpstat -v "$nome" >/dev/null 2>&1 ||
        { echo "la coda senza driver $nome non si è creata" >&2; cat "$work/log/eve-$nome" >&2; exit 1; }
}
if [ -n "$senzafili" ]; then
    echo "SALTATO: stampanti senza driver: $senzafili"
else
    senza_fili Senzafili -f application/pdf
    for size in Letter A4; do
        [ "$size" = A4 ] && lpadmin -p Senzafili -o PageSize=A4
        lpoptions -d Senzafili >/dev/null
        paper="$(QT_QPA_PLATFORM=offscreen "$helper" --carta)"
        echo "carta della coda Senzafili ($size): $paper"
        QT_QPA_PLATFORM=offscreen "$helper" >/dev/null
        # The printer takes its time over a page, as a real one does; then the job is done.
        for _ in $(seq 600); do
            [ -z "$(lpstat -o Senzafili 2>/dev/null)" ] && break
            sleep 0.1
        done
        [ -z "$(lpstat -o Senzafili 2>/dev/null)" ] || { echo "la stampante senza driver non finisce ($size)" >&2; exit 1; }
        out="$(ls -t "$work"/eve-Senzafili/*.pdf 2>/dev/null | head -n 1)"
        [ -s "$out" ] || { echo "la stampante senza driver non ha ricevuto la pagina ($size)" >&2; exit 1; }
        gs -q -dNOPAUSE -dBATCH -r1440 -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile="$work/senzafili-$size.xml" "$out"
        source="$(ls -t "$work"/spool/d*-001 | head -n 1)"
        gs -q -dNOPAUSE -dBATCH -r1440 -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile="$work/sorgente-senzafili-$size.xml" "$source"
        python3 "$(dirname "$0")/posti_stampa.py" "$size" "$paper" "$out" "$work/senzafili-$size.xml" \
            "$work/sorgente-senzafili-$size.xml" - || exit 1
        rm -f "$out"
    done
    # One that runs out of paper as soon as a job comes: its print command says so, as a
    # printer's firmware does, and keeps the job.
    printf '#!/bin/sh\necho "STATE: +media-empty" >&2\nsleep 120\n' >"$work/senzacarta.sh"
    chmod 755 "$work/senzacarta.sh"
    senza_fili Vuota -f application/pdf -c "$work/senzacarta.sh"
fi

# A printer that is on and merely slow: it takes the connection and does not answer yet.
porta_lenta="$(porta_libera)"
python3 -c 'import socket, sys
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(16); tenute = []
while True: tenute.append(s.accept())' "$porta_lenta" &
altri+=($!)
lpadmin -p Lenta -E -v "ipp://127.0.0.1:$porta_lenta/ipp/print" -m raw 2>/dev/null

# The school's print server, on another computer: a second server of the test's own in a
# network namespace of its own, where it listens on an address that is no loopback one
# (192.0.2.1, an address for documentation, on that namespace's own loopback device, so that
# nothing leaves the machine). The program reaches it from inside the namespace; the test
# talks to it through its socket. Its queues send to printers that do not answer: one at an
# address of the network, one at its own loopback address, which is not the program's.
lontano=""
lontano_dir="$work/lontano"
rete=()
if [ "$(id -u)" -ne 0 ] || ! command -v nsenter >/dev/null || ! command -v ip >/dev/null; then
    lontano="serve l'utente root, con nsenter e ip"
else
    unshare --net sleep 3600 &
    altri+=($!)
    rete=(nsenter "--net=/proc/$!/ns/net")
    # Until unshare has made the namespace, the process is still in this one.
    for _ in $(seq 100); do
        [ "$(readlink "/proc/$!/ns/net")" != "$(readlink /proc/self/ns/net)" ] && break
        sleep 0.05
    done
    if [ "$(readlink "/proc/$!/ns/net")" = "$(readlink /proc/self/ns/net)" ] ||
        ! "${rete[@]}" ip link set lo up 2>/dev/null ||
        ! "${rete[@]}" ip addr add 192.0.2.1/32 dev lo 2>/dev/null; then
        lontano="non si può fare uno spazio di rete qui"
    fi
fi
if [ -z "$lontano" ]; then
    configura "$lontano_dir" "$lontano_dir/cups.sock" 192.0.2.1:8631
    "${rete[@]}" cupsd -f -c "$lontano_dir/cupsd.conf" -s "$lontano_dir/cups-files.conf" &
    altri+=($!)
    for _ in $(seq 100); do
        "${rete[@]}" env CUPS_SERVER=192.0.2.1:8631 lpstat -r >/dev/null 2>&1 &&
            CUPS_SERVER="$lontano_dir/cups.sock" lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    "${rete[@]}" env CUPS_SERVER=192.0.2.1:8631 lpstat -r >/dev/null ||
        { echo "il server di stampa lontano non risponde" >&2; cat "$lontano_dir/log/error_log" >&2; exit 1; }
    for coda in "Remota|ipp://192.0.2.1:9/ipp/print" "Vicina|ipp://127.0.0.1:9/ipp/print"; do
        for _ in $(seq 50); do
            CUPS_SERVER="$lontano_dir/cups.sock" lpadmin -p "${coda%%|*}" -E -v "${coda#*|}" \
                -m raw 2>/dev/null && break
            sleep 0.2
        done
    done
fi

# Every way a page can fail to print, in the order the table sets them up. Each row: the
# case; what sets it up (a function below); the message, word for word (its first line; "-"
# when the page is printed without a word); the queue where the job must be left waiting ("-":
# none); whether the page is saved as a file; the longest the press may take, in ms.
tolti_predefiniti() { rm -f "$HOME/.cups/lpoptions" "$HOME/.config/cups/lpoptions" "$CUPS_SERVERROOT/lpoptions"; }
istanza() { lpoptions -p Aula/lettera -o media=na_letter_8.5x11in >/dev/null; lpoptions -d Aula/lettera >/dev/null; }
rifiuta() { lpoptions -d Aula >/dev/null; cupsreject Aula; }
ferma() { cupsaccept Aula; cupsdisable Aula; }
finta() { lpadmin -p "$1" -E -v "finta://$1" -m raw 2>/dev/null; lpoptions -d "$1" >/dev/null; }
spenta() { cancel -a Aula; cupsenable Aula; finta spenta; }
senzacarta() { finta senzacarta; }
senzafili_spenta() { lpoptions -d Senzafili >/dev/null; kill "$eve_Senzafili"; wait "$eve_Senzafili" 2>/dev/null || true; }
senzafili_senzacarta() { lpoptions -d Vuota >/dev/null; }
unica() {
    for altra in $(lpstat -e | grep -v /); do
        [ "$altra" = Aula ] || { cancel -a "$altra"; lpadmin -x "$altra"; }
    done
    tolti_predefiniti
}
nessuna_predefinita() { lpadmin -p Laboratorio -E -v "file://$work/out/laboratorio.prn" -m raw 2>/dev/null; }
nessuna() { lpadmin -x Laboratorio; lpadmin -x Aula; }
servizio_fermo() { lpadmin -p Aula -E -v "file://$work/out/page.prn" -m raw 2>/dev/null; lpoptions -d Aula >/dev/null; kill -STOP "$pid"; }
servizio_sparito() { kill -CONT "$pid"; }
nessun_servizio() { :; }
lenta() { lpoptions -d Lenta >/dev/null; }
# Rows on the server elsewhere: the program runs in its namespace, the checks ask its socket.
sul_server_lontano() {
    CUPS_SERVER="$lontano_dir/cups.sock" lpoptions -d "$1" >/dev/null
    dove=("${rete[@]}" env CUPS_SERVER=192.0.2.1:8631)
    server_riga="$lontano_dir/cups.sock"
}
lontano_silenziosa() { sul_server_lontano Remota; }
lontano_vicina() { sul_server_lontano Vicina; }

attesa="la pagina degli esercizi aspetta in coda e sarà stampata"
nonrisponde="Il servizio di stampa del computer non risponde: la pagina non è stata stampata."
casi="$(cat <<TABLE
istanza come predefinita|istanza|-|-|no|8000
coda che rifiuta le stampe|rifiuta|La pagina non è stata stampata: la stampante «Aula» non accetta stampe in questo momento.|-|no|8000
stampante fermata|ferma|La stampante è ferma: $attesa quando la stampante ripartirà.|Aula|no|8000
stampante spenta|spenta|La stampante «spenta» è spenta o scollegata: $attesa quando la stampante sarà accesa.|spenta|no|8000
stampante senza carta|senzacarta|La stampante «senzacarta» è senza carta: $attesa quando si metterà la carta.|senzacarta|no|8000
senza driver, spenta|senzafili_spenta|La stampante «Senzafili» è spenta o scollegata: $attesa quando la stampante sarà accesa.|Senzafili|no|8000
stampante lenta ma accesa|lenta|-|Lenta|no|8000
server di stampa lontano|lontano_silenziosa|La pagina degli esercizi aspetta nella coda della stampante «Remota» del servizio di stampa «192.0.2.1»: sarà stampata quando la stampante sarà pronta.|Remota|no|8000
server lontano, stampante al suo loopback|lontano_vicina|La pagina degli esercizi aspetta nella coda della stampante «Vicina» del servizio di stampa «192.0.2.1»: sarà stampata quando la stampante sarà pronta.|Vicina|no|8000
senza driver, senza carta|senzafili_senzacarta|La stampante «Vuota» è senza carta: $attesa quando si metterà la carta.|Vuota|no|8000
una sola stampante, non predefinita|unica|-|-|no|8000
più stampanti, nessuna predefinita|nessuna_predefinita|Nessuna delle stampanti installate («Aula», «Laboratorio») è quella predefinita: la pagina non è stata stampata.|-|sì|8000
nessuna stampante|nessuna|Non c'è nessuna stampante installata.|-|sì|8000
servizio di stampa bloccato|servizio_fermo|$nonrisponde|-|sì|5000
servizio sparito durante la stampa|servizio_sparito|$nonrisponde|-|sì|8000
nessun servizio di stampa|nessun_servizio|$nonrisponde|-|sì|8000
TABLE
)"

passati=0
while IFS='|' read -r caso preparazione atteso coda salvato limite; do
    if [ -n "$senzafili" ] && [[ "$preparazione" == senzafili_* ]]; then
        echo "SALTATO: $caso ($senzafili)"
        continue
    fi
    if [ -n "$lontano" ] && [[ "$preparazione" == lontano_* ]]; then
        echo "SALTATO: $caso ($lontano)"
        continue
    fi
    dove=()
    server_riga="$CUPS_SERVER"
    "$preparazione" </dev/null
    fallito() { echo "FALLITO: $caso: $1" >&2; echo "$said" >&2; exit 1; }
    if [ "$preparazione" = servizio_sparito ]; then
        # The page is laid out on the queue's paper, then the server goes before it is sent.
        coproc STAMPA { QT_QPA_PLATFORM=offscreen timeout 60 "$helper" --attendi 2>&1; }
        riga=
        while [ "$riga" != pronto ] && read -r -t 30 riga <&"${STAMPA[0]}"; do :; done
        [ "$riga" = pronto ] || { said=""; fallito "il programma non ha scelto la stampante"; }
        kill "$pid"; wait "$pid" 2>/dev/null || true
        pid=""
        echo >&"${STAMPA[1]}"
        said="$(cat <&"${STAMPA[0]}")"
    else
        said="$(QT_QPA_PLATFORM=offscreen timeout 60 "${dove[@]}" "$helper" </dev/null 2>&1)" || true
    fi
    [ "$preparazione" = servizio_fermo ] && kill -CONT "$pid"
    tempo="$(sed -n 's/^tempo: //p' <<<"$said")"
    battiti="$(sed -n 's/^battiti: //p' <<<"$said")"
    if [ "$atteso" = - ]; then
        grep -q "^messaggio:" <<<"$said" && fallito "un messaggio per una pagina stampata"
    else
        grep -qxF "messaggio: $atteso" <<<"$said" || fallito "atteso: $atteso"
    fi
    # Italian only: nothing of the print system's own English text.
    grep -qE "Destination|accepting|[Ss]erver|[Ee]rror|\)\." <<<"$said" && fallito "testo inglese"
    if [ "$coda" = - ]; then
        for _ in $(seq 100); do [ -z "$(lpstat -o 2>/dev/null)" ] && break; sleep 0.1; done
        [ -z "$(lpstat -o 2>/dev/null)" ] || fallito "un lavoro è rimasto in coda: $(lpstat -o)"
    else
        CUPS_SERVER="$server_riga" lpstat -o "$coda" 2>/dev/null | grep -q "^$coda-" ||
            fallito "la pagina non aspetta nella coda $coda"
    fi
    pdf="$(ls "$HOME"/Documents/*.pdf 2>/dev/null || true)"
    if [ "$salvato" = sì ]; then
        grep -q "salvata nel file:" <<<"$said" && [ -n "$pdf" ] || fallito "la pagina non è stata salvata"
        rm -f "$HOME"/Documents/*.pdf
    else
        [ -z "$pdf" ] || fallito "un file salvato senza motivo: $pdf"
    fi
    [ -n "$tempo" ] && [ "$tempo" -le "$limite" ] || fallito "la stampa ha tenuto il programma ${tempo:-?} ms (al più $limite)"
    # While the program waits for the print system, its windows go on painting: its clock
    # ticks every 100 ms.
    [ "$tempo" -lt 1000 ] || [ "${battiti:-0}" -ge $(( tempo / 400 )) ] ||
        fallito "le finestre non si ridisegnavano ($battiti battiti in $tempo ms)"
    printf '%-36s %5s ms  %s\n' "$caso" "$tempo" "$atteso"
    passati=$((passati + 1))
    if [ "$preparazione" = istanza ]; then
        ultimo="$(ls "$work"/spool/c* | sort | tail -n 1)"
        grep -qa na_letter_8.5x11in "$ultimo" || fallito "il lavoro non ha le opzioni dell'istanza"
        grep -qx "stampante: Aula/lettera" <<<"$said" || fallito "non stampata sull'istanza"
    fi
    [ "$preparazione" = unica ] && { grep -qx "stampante: Aula" <<<"$said" || fallito "non stampata sull'unica stampante"; }
    [ "$coda" = - ] || CUPS_SERVER="$server_riga" cancel -a "$coda"
done <<<"$casi"

echo "$passati casi passati, 0 falliti"
