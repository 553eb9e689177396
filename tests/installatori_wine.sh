#!/usr/bin/env bash
# The three ways a school gets the Windows program, tried under Wine in a Wine prefix of their
# own on Xvfb with a window manager: the installer installs silently ("/S") for every user, with
# its Start-menu entry and its entry in the installed programs, the installed program starts,
# and its uninstaller ("/S") takes it all away again; the MSI does the same through
# "msiexec /i ... /qn" and "msiexec /x ... /qn"; the portable folder starts from where it is
# unpacked. When the folder has the older version's packages (prova-aggiornamento/), each
# installer is installed over its older version: one entry in the installed programs, of the
# new version, the old version's own file gone, the Start-menu entry there, the user's
# settings kept; and removing the program silently keeps them too.
# installatori_wine.sh PACKAGES-FOLDER (scripts/package-windows.sh's)
set -euo pipefail
packages="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb openbox wmctrl xdotool xset wine wineserver unzip; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 1; }
done
setup="$(ls "$packages"/tabella-*-setup.exe)"
msi="$(ls "$packages"/tabella-*.msi)"
zip="$(ls "$packages"/tabella-*-portatile.zip)"

. "$here/../scripts/roots.sh"
. "$here/lavoro_wine.sh"
lavoro_wine installa
export WINEPREFIX="$work/wine" WINEDEBUG=-all
failed=0
check() { # WHAT COMMAND...
    local what="$1"
    shift
    if "$@" >/dev/null 2>&1; then echo "ok   $what"; else echo "FAIL $what"; failed=$((failed + 1)); fi
}
absent() { ! "$@"; }

. "$here/scrivania_x.sh"
scrivania_x
wine wineboot -i >"$work/wineboot.log" 2>&1
wineserver -w

c="$WINEPREFIX/drive_c"
folder="$c/Program Files/Tabella"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tabella.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabella'
# The MSI asks for every user's Start menu (ALLUSERS=1); Wine's msiexec puts the entry in the
# menu of the user who installs.
menu_msi=("$menu" "$c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tabella.lnk")
either() { test -f "$1" || test -f "$2"; }

# starts PROGRAM (a Windows path): its start screen, "Tabella", comes up; then it is closed.
starts() {
    wine "$1" >>"$work/program.log" 2>&1 &
    local pid=$! shown=1
    for _ in $(seq 600); do
        xdotool search --name '^Tabella$' >/dev/null 2>&1 && { shown=0; break; }
        sleep 0.1
    done
    wmctrl -F -c Tabella 2>/dev/null || true
    # Every Windows process of the prefix gone, so that nothing holds the program's files when
    # an uninstaller comes to remove them (on a busy machine closing takes seconds).
    timeout 60 wineserver -w || { echo "il programma non si chiude" >&2; wineserver -k; }
    wait "$pid" 2>/dev/null || true
    return "$shown"
}

wine "$setup" /S >>"$work/wine.log" 2>&1
wineserver -w
check "the installer puts the program in Program Files" test -f "$folder/tabella.exe"
check "... with Qt's windows platform beside it" test -f "$folder/platforms/qwindows.dll"
check "... and its entry in the Start menu, for every user" test -f "$menu"
check "... and in the installed programs" wine reg query "$key" /v UninstallString
check "the installed program starts" starts 'C:\Program Files\Tabella\tabella.exe'
wine 'C:\Program Files\Tabella\disinstalla.exe' /S >>"$work/wine.log" 2>&1
wineserver -w
for _ in $(seq 100); do [ -e "$folder" ] || break; sleep 0.1; done
check "the uninstaller takes the program's folder away" absent test -e "$folder"
check "... and its Start-menu entry" absent test -e "$menu"
check "... and its entry in the installed programs" absent wine reg query "$key"

cp "$msi" "$c/tabella.msi"
wine msiexec /i 'C:\tabella.msi' /qn >>"$work/wine.log" 2>&1
wineserver -w
check "msiexec /qn installs the program in Program Files" test -f "$folder/tabella.exe"
check "... and its entry in the Start menu" either "${menu_msi[@]}"
check "the program installed by the MSI starts" starts 'C:\Program Files\Tabella\tabella.exe'
wine msiexec /x 'C:\tabella.msi' /qn >>"$work/wine.log" 2>&1
wineserver -w
check "msiexec /x /qn takes it away again" absent test -e "$folder/tabella.exe"
check "... with its Start-menu entry" absent either "${menu_msi[@]}"

# Installed over an older version.
old="$packages/prova-aggiornamento"
if [ -d "$old" ]; then
    version="$(basename "$setup" | sed 's/^tabella-//; s/-setup\.exe$//')"
    settings="$c/users/$(id -un)/AppData/Roaming/Tabella/tabella.ini"
    uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    # How many entries of the installed programs are Tabella's.
    entries() {
        rm -f "$c/entries.reg"
        wine reg export "$uninstall" 'C:\entries.reg' /y >/dev/null 2>&1 || true
        iconv -f UTF-16LE -t UTF-8 "$c/entries.reg" 2>/dev/null | tr -d '\r' |
            grep -c '^"DisplayName"="Tabella"$' || true
    }
    one_entry_of() { # VERSION: one entry, and it is of that version
        [ "$(entries)" = 1 ] && iconv -f UTF-16LE -t UTF-8 "$c/entries.reg" | tr -d '\r' |
            grep -q "^\"DisplayVersion\"=\"$1\"$"
    }
    kept() { grep -q '^cornice=17' "$settings"; }
    mkdir -p "$(dirname "$settings")"

    wine "$old/tabella-0.9-setup.exe" /S >>"$work/wine.log" 2>&1
    wineserver -w
    check "the older installer (0.9) installs, with a file of its own" test -f "$folder/vecchio.txt"
    printf '[scansione]\r\ncornice=17\r\n' >"$settings"
    wine "$setup" /S >>"$work/wine.log" 2>&1
    wineserver -w
    check "the installer over it: one entry in the installed programs, of $version" \
        one_entry_of "$version"
    check "... the old version's own file gone, the new files there" \
        eval 'absent test -e "$folder/vecchio.txt" && test -f "$folder/tabella.exe"'
    check "... the Start-menu entry there" test -f "$menu"
    check "... the user's settings kept" kept
    check "... and the program starts" starts 'C:\Program Files\Tabella\tabella.exe'
    wine 'C:\Program Files\Tabella\disinstalla.exe' /S >>"$work/wine.log" 2>&1
    wineserver -w
    check "the silent uninstaller keeps the user's settings" kept
    check "... and leaves no entry" eval '[ "$(entries)" = 0 ]'

    cp "$old/tabella-0.9.msi" "$c/vecchio.msi"
    wine msiexec /i 'C:\vecchio.msi' /qn >>"$work/wine.log" 2>&1
    wineserver -w
    check "the older MSI (0.9) installs, with a file of its own" test -f "$folder/vecchio.txt"
    wine msiexec /i 'C:\tabella.msi' /qn >>"$work/wine.log" 2>&1
    wineserver -w
    check "the MSI over it: one entry in the installed programs, of $version" \
        one_entry_of "$version"
    check "... the old version's own file gone, the new files there" \
        eval 'absent test -e "$folder/vecchio.txt" && test -f "$folder/tabella.exe"'
    check "... the Start-menu entry there" either "${menu_msi[@]}"
    check "... the user's settings kept" kept
    wine msiexec /x 'C:\tabella.msi' /qn >>"$work/wine.log" 2>&1
    wineserver -w
    check "msiexec /x keeps the user's settings" kept
    check "... and leaves no entry" eval '[ "$(entries)" = 0 ]'
fi

unzip -q "$zip" -d "$c/portatile"
check "the portable folder starts where it is unpacked" starts 'C:\portatile\Tabella\tabella.exe'

if [ "$failed" -ne 0 ]; then
    cat "$work/program.log" "$work/wine.log" >&2
    exit 1
fi
echo "0 failed"
