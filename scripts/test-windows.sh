#!/usr/bin/env bash
# The Windows program, built here and tested under Wine: installs what is missing, builds Qt for
# Windows once (scripts/qt-windows.sh, its cache) and the program (build-windows/), runs its
# tests under Wine (the unit tests; real keys, clicks and printing on a real desktop), builds
# the installer, the MSI and the portable zip (scripts/package-windows.sh) and installs,
# starts and removes each under Wine. Options are passed to ctest.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Wine may open the standard output it is handed afresh, cutting a log file short: everything
# Wine runs under writes into a pipe instead, which passes it on.
exec > >(cat) 2>&1

t0=$(date +%s)
install_missing "${WINDOWS_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
"$TOP/scripts/build-windows.sh"
t1=$(date +%s)

# The build's own Wine prefix, made once: Windows' folders and registry, and Arial's and
# Courier New's metric twins (Liberation Sans and Mono) under their names.
export WINEPREFIX="$TOP/build-windows/wine" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/.tabella" ]; then
    rm -rf "$WINEPREFIX"
    wine wineboot -i >/dev/null 2>&1
    cp /usr/share/fonts/truetype/liberation/Liberation{Sans,Mono}-*.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f >/dev/null
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /d "Liberation Mono" \
        /f >/dev/null
    wineserver -w
    touch "$WINEPREFIX/.tabella"
fi
(cd "$TOP/build-windows" && ctest --output-on-failure "$@")
t2=$(date +%s)

TABELLA_PROVA_AGGIORNAMENTO=1 "$TOP/scripts/package-windows.sh"
"$TOP/tests/installatori_wine.sh" "$TOP/build-package-windows"
t3=$(date +%s)
echo "windows: costruzione $((t1 - t0)) s, prove $((t2 - t1)) s, installatori $((t3 - t2)) s"
