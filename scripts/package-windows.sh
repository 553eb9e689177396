#!/usr/bin/env bash
# Builds the Windows program (scripts/build-windows.sh) and the three ways a school gets it, in
# build-package-windows/:
#   tabella-<version>-setup.exe        the installer (NSIS): per machine, Start menu, uninstaller,
#                                      "/S" for a silent install
#   tabella-<version>.msi              for deployment by group policy (msiexec /qn)
#   tabella-<version>-portatile.zip    the program's folder, to run from anywhere
# Each holds the program, Qt's libraries and plugins it loads, and the compiler's libraries:
# the folder `cmake --install` makes, and nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$TOP/scripts/build-windows.sh"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$TOP/build-windows/CMakeCache.txt")"
out="$TOP/build-package-windows"
stage="$out/Tabella"
rm -rf "$out"
mkdir -p "$out"
cmake --install "$TOP/build-windows" --prefix "$stage" >/dev/null
# What the program does not load: the installers carry the program's own files alone.
find "$stage" -name '*.a' -delete

# The three packages of VERSION from the folder STAGE into OUT.
packages() {
    local version="$1" stage="$2" out="$3"
    local name
    name="$(basename "$stage")"
    # The installer; its uninstaller removes the files it installed, one by one.
    (cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|^|    Delete "$INSTDIR\\|; s|$|"|'
     cd "$stage" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|^|    RMDir "$INSTDIR\\|; s|$|"|') \
        >"$out/file.nsh"
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUT="$out/tabella-$version-setup.exe" \
        -DFILELIST="$out/file.nsh" "$TOP/packaging/windows/tabella.nsi"
    # The MSI: its files listed by wixl-heat, each a component of its own.
    (cd "$(dirname "$stage")" && find "$name" -type f | sort |
        wixl-heat --prefix "$name/" --directory-ref INSTALLDIR --component-group Files \
            --var var.SourceDir --win64 >"$out/file.wxs")
    (cd "$(dirname "$stage")" && wixl --arch x64 -D Version="$version" -D SourceDir="$name" \
        -D Win64=yes -o "$out/tabella-$version.msi" "$TOP/packaging/windows/tabella.wxs" \
        "$out/file.wxs")
    rm -f "$out/file.nsh" "$out/file.wxs"
}
packages "$version" "$stage" "$out"

# The portable folder.
(cd "$out" && zip -q -r -X "tabella-$version-portatile.zip" Tabella)

# For the upgrade's check (TABELLA_PROVA_AGGIORNAMENTO=1): the same program as an older
# version, 0.9, with a file of its own that the newer one does not have.
if [ "${TABELLA_PROVA_AGGIORNAMENTO:-0}" = 1 ]; then
    old="$out/prova-aggiornamento"
    mkdir -p "$old"
    cp -r "$stage" "$old/Vecchio"
    echo "un file della versione 0.9" >"$old/Vecchio/vecchio.txt"
    packages 0.9 "$old/Vecchio" "$old"
    rm -rf "$old/Vecchio"
fi

ls -l "$out"
