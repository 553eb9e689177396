#!/usr/bin/env bash
# Builds the program for Windows x86-64 into build-windows/, cross-compiled here with Debian's
# mingw-w64 against the Qt for Windows that scripts/qt-windows.sh builds once into its cache
# (about twenty minutes the first time on two cores). Options given are passed to CMake.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${WINDOWS_PACKAGES[@]}"
BUILD_WINDOWS="$TOP/build-windows"
# A build whose Qt has left the cache is made anew.
qt_dir="$(sed -n 's/^Qt6_DIR:PATH=//p' "$BUILD_WINDOWS/CMakeCache.txt" 2>/dev/null || true)"
if [ -n "$qt_dir" ] && [ ! -d "$qt_dir" ]; then
    rm -rf "$BUILD_WINDOWS"
fi
if [ ! -f "$BUILD_WINDOWS/CMakeCache.txt" ]; then
    # A build already configured knows its Qt; only a new one asks for it (and builds it once).
    QT="$("$TOP/scripts/qt-windows.sh" | tee /dev/stderr | tail -n 1)"
    "$QT/bin/qt-cmake" -S "$TOP" -B "$BUILD_WINDOWS" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$TOP/packaging/windows/mingw64.cmake" -DTABELLA_WERROR=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$TOP/tests/wine.sh" -DCMAKE_INSTALL_BINDIR=. \
        $(compiler_cache) "$@"
elif [ $# -gt 0 ]; then
    cmake -S "$TOP" -B "$BUILD_WINDOWS" "$@" >/dev/null
fi
cmake --build "$BUILD_WINDOWS" --parallel 2
