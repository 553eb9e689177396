#!/usr/bin/env bash
# End to end on a real print queue: starts a private CUPS server (its own configuration and
# spool in a temporary folder), makes a file queue its default, prints thirty exercises
# through the program's own code and checks the page that reaches the queue. The machine's
# own printers are never touched: every client talks to the private server only.
set -euo pipefail

helper="$1"
out_copy="${2:-}"
for tool in cupsd lpadmin lpstat pdftotext ppdc gs python3; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 1; }
done

work="$(mktemp -d /tmp/tabella-cups.XXXXXX)"
chmod 755 "$work"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{root,spool,cache,state,temp,log,out,home,client}
chmod 1777 "$work/out" "$work/temp"
cat > "$work/cupsd.conf" <<CONF
Listen $work/cups.sock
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
cat > "$work/cups-files.conf" <<CONF
ServerRoot $work/root
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/temp
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
FileDevice Yes
CONF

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
echo "ServerBin $work/bin" >>"$work/cups-files.conf"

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

# A queue that refuses jobs: the program says the page was not printed.
cupsreject Aula
if said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)"; then
    echo "una coda che rifiuta la pagina non è stata segnalata" >&2; exit 1
fi
expected="messaggio: La pagina non è stata stampata: la stampante «Aula» non accetta stampe in questo momento."
grep -qxF "$expected" <<<"$said" || { echo "$said" >&2; exit 1; }
# Italian only: nothing of the print system's own English text.
if grep -qE "Destination|accepting|\)\." <<<"$said"; then echo "$said" >&2; exit 1; fi
cupsaccept Aula

# A stopped printer: the page waits in the queue, and the program says so.
cupsdisable Aula
if said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)"; then
    echo "una stampante ferma non è stata segnalata" >&2; exit 1
fi
grep -q "aspetta in coda" <<<"$said" || { echo "$said" >&2; exit 1; }
lpstat -o Aula | grep -q Aula || { echo "la pagina non è in coda" >&2; exit 1; }
cupsenable Aula

# What the program says, word for word, when the page goes into a file.
salvata() { # the message's first line, then where the page was saved
    grep -qxF "messaggio: $1" <<<"$said" && grep -q "salvata nel file:" <<<"$said" ||
        { echo "atteso: $1" >&2; echo "$said" >&2; exit 1; }
    ls "$HOME"/Documents/*.pdf >/dev/null 2>&1 || { echo "nessun PDF salvato" >&2; exit 1; }
    rm -f "$HOME"/Documents/*.pdf
}
ultimo_lavoro() { ls -t "$work"/spool/c* 2>/dev/null | head -n 1; }

# A default printer that is an instance with a paper of its own: the page goes to the
# instance's queue, with the instance's options.
lpoptions -p Aula/lettera -o media=na_letter_8.5x11in >/dev/null
lpoptions -d Aula/lettera >/dev/null
said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)" || { echo "$said" >&2; exit 1; }
grep -qx "stampante: Aula/lettera" <<<"$said" || { echo "$said" >&2; exit 1; }
for _ in $(seq 50); do
    grep -qa na_letter_8.5x11in "$(ultimo_lavoro)" 2>/dev/null && break
    sleep 0.1
done
grep -qa na_letter_8.5x11in "$(ultimo_lavoro)" ||
    { echo "il lavoro non ha le opzioni dell'istanza" >&2; exit 1; }

# No default printer, and one printer only: the page is printed on it. (lpoptions keeps the
# user's default in ~/.cups on Debian 12 and in ~/.config/cups on Debian 13.)
rm -f "$HOME/.cups/lpoptions" "$HOME/.config/cups/lpoptions" "$CUPS_SERVERROOT/lpoptions"
said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)" || { echo "$said" >&2; exit 1; }
grep -qx "stampante: Aula" <<<"$said" || { echo "$said" >&2; exit 1; }

# No default among several printers: the program does not guess; it names them and saves
# the page.
lpadmin -p Laboratorio -E -v "file://$work/out/laboratorio.prn" -m raw 2>/dev/null
lpstat -v Laboratorio >/dev/null
if said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)"; then
    echo "nessuna stampante predefinita: non segnalato" >&2; exit 1
fi
salvata "Nessuna delle stampanti installate («Aula», «Laboratorio») è quella predefinita: la pagina non è stata stampata."

# No printer installed at all.
lpadmin -x Laboratorio
lpadmin -x Aula
if said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)"; then
    echo "nessuna stampante: non segnalato" >&2; exit 1
fi
salvata "Non c'è nessuna stampante installata."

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

# A printer that is off, and one out of paper (a backend of the test's own reports it, as a
# printer's does): the page waits in the queue, the program says why within a few seconds, and
# the job is still there.
for caso in spenta:"è spenta o scollegata" senzacarta:"è senza carta"; do
    coda="${caso%%:*}"
    lpadmin -p "$coda" -E -v "finta://$coda" -m raw
    lpoptions -d "$coda" >/dev/null
    t0=$(date +%s%N)
    if said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)"; then
        echo "$coda: non segnalata" >&2; exit 1
    fi
    ms=$(( ($(date +%s%N) - t0) / 1000000 ))
    echo "$coda: detto in $ms ms"
    grep -qF "messaggio: La stampante «$coda» ${caso#*:}: la pagina degli esercizi aspetta in coda" \
        <<<"$said" || { echo "$said" >&2; exit 1; }
    [ "$ms" -lt 15000 ] || { echo "$coda: troppo lento ($ms ms)" >&2; exit 1; }
    lpstat -o "$coda" | grep -q "$coda" || { echo "$coda: la pagina non è in coda" >&2; exit 1; }
    cancel -a "$coda"
    lpadmin -x "$coda"
done
lpoptions -d LaserA4 >/dev/null

# A print server that hangs (stopped, not gone): the program waits a couple of seconds, keeps
# its windows painting meanwhile, and saves the page.
kill -STOP "$pid"
t0=$(date +%s%N)
said="$(QT_QPA_PLATFORM=offscreen timeout 60 "$helper" --battiti 2>&1)" || true
ms=$(( ($(date +%s%N) - t0) / 1000000 ))
kill -CONT "$pid"
echo "servizio fermo: detto in $ms ms"
salvata "Il servizio di stampa del computer non risponde: la pagina non è stata stampata."
[ "$ms" -lt 15000 ] || { echo "servizio fermo: troppo lento ($ms ms)" >&2; exit 1; }
battiti="$(sed -n 's/^battiti: //p' <<<"$said")"
tempo="$(sed -n 's/^tempo: //p' <<<"$said")"
echo "servizio fermo: la stampa ha tenuto il programma $tempo ms, $battiti battiti dell'orologio"
[ "${tempo:-99999}" -lt 5000 ] || { echo "servizio fermo: troppo lento" >&2; exit 1; }
[ "${battiti:-0}" -ge 5 ] || { echo "le finestre non si ridisegnavano: $said" >&2; exit 1; }

# The print server gone while the page is being sent (laid out on the queue's paper, then the
# server stops): the program says so in Italian, does not hang, and saves the page.
coproc STAMPA { QT_QPA_PLATFORM=offscreen timeout 60 "$helper" --attendi 2>&1; }
riga=
while [ "$riga" != pronto ] && read -r -t 30 riga <&"${STAMPA[0]}"; do :; done
[ "$riga" = pronto ] || { echo "il programma non ha scelto la stampante" >&2; exit 1; }
kill "$pid"; wait "$pid" 2>/dev/null || true
pid=""
echo >&"${STAMPA[1]}"
said="$(cat <&"${STAMPA[0]}")"
echo "$said"
salvata "Il servizio di stampa del computer non risponde: la pagina non è stata stampata."
if grep -qE "[Ss]erver|[Ee]rror|\)\." <<<"$said"; then echo "$said" >&2; exit 1; fi

# No print service at all: the program says so, not that no printer is installed.
if said="$(QT_QPA_PLATFORM=offscreen "$helper" 2>&1)"; then
    echo "il servizio di stampa assente non è stato segnalato" >&2; exit 1
fi
salvata "Il servizio di stampa del computer non risponde: la pagina non è stata stampata."

echo "13 passed, 0 failed"
