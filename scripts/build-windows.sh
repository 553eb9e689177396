#!/usr/bin/env bash
# Builds the program for Windows x86-64 into build-windows/, cross-compiled here with Debian's
# mingw-w64 against the Qt for Windows that scripts/qt-windows.sh builds once into its cache
# (about twenty minutes the first time on two cores). Options given are passed to CMake.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${WINDOWS_PACKAGES[@]}"
QT="$("$TOP/scripts/qt-windows.sh" | tee /dev/stderr | tail -n 1)"
BUILD_WINDOWS="$TOP/build-windows"
if [ ! -f "$BUILD_WINDOWS/CMakeCache.txt" ]; then
    "$QT/bin/qt-cmake" -S "$TOP" -B "$BUILD_WINDOWS" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$TOP/packaging/windows/mingw64.cmake" -DTABELLA_WERROR=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$TOP/tests/wine.sh" -DCMAKE_INSTALL_BINDIR=. \
        "$@"
elif [ $# -gt 0 ]; then
    cmake -S "$TOP" -B "$BUILD_WINDOWS" "$@" >/dev/null
fi
cmake --build "$BUILD_WINDOWS" --parallel 2
