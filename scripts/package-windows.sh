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

# The installer; its uninstaller removes the files it installed, one by one.
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|^|    Delete "$INSTDIR\\|; s|$|"|'
 cd "$stage" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|^|    RMDir "$INSTDIR\\|; s|$|"|') \
    >"$out/file.nsh"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUT="$out/tabella-$version-setup.exe" \
    -DFILELIST="$out/file.nsh" "$TOP/packaging/windows/tabella.nsi"

# The MSI: its files listed by wixl-heat, each a component of its own.
(cd "$out" && find Tabella -type f | sort |
    wixl-heat --prefix Tabella/ --directory-ref INSTALLDIR --component-group Files \
        --var var.SourceDir --win64 >"$out/file.wxs")
(cd "$out" && wixl --arch x64 -D Version="$version" -D SourceDir=Tabella -D Win64=yes \
    -o "tabella-$version.msi" "$TOP/packaging/windows/tabella.wxs" file.wxs)

# The portable folder.
(cd "$out" && zip -q -r -X "tabella-$version-portatile.zip" Tabella)

rm -f "$out/file.nsh" "$out/file.wxs"
ls -l "$out"
