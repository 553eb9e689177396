#!/usr/bin/env bash
# Installs what is missing, builds the program and runs every test, headless; then builds it
# again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs the tests
# there too. TABELLA_SANITIZE=0 skips the second pass.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" ${TEST_PACKAGES[@]+"${TEST_PACKAGES[@]}"}
check_format
# Warnings as errors here: a new warning fails the tests.
build_program RelWithDebInfo -DTABELLA_WERROR=ON
export QT_QPA_PLATFORM=offscreen
# The one-switch runs on a real desktop take five to eight minutes each, one at a time: by
# default one with a key (automatic scanning), one with a mouse button (step scanning) and one
# on Wayland run here; TABELLA_LUNGHE=1 runs the other three ways too.
lunghe=()
if [ "${TABELLA_LUNGHE:-0}" != 1 ]; then
    lunghe=(-E "un_sensore_(automatica_mouse|passo_tasto|wayland_passo)")
fi
(cd "$BUILD" && ctest --output-on-failure --parallel 2 "${lunghe[@]}" "$@")

if [ "${TABELLA_SANITIZE:-1}" != 0 ]; then
    ASAN="$TOP/build-asan"
    if [ ! -f "$ASAN/CMakeCache.txt" ]; then
        cmake -S "$TOP" -B "$ASAN" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABELLA_SANITIZE=ON \
            -DTABELLA_WERROR=ON
    fi
    cmake --build "$ASAN" --parallel 2
    # The package, the roots and the assistive-tool checks (the screen reader's too) are about
    # files and the desktop, not memory;
    # the held keys and the one-switch runs take minutes of real time, and once is enough.
    (cd "$ASAN" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
        LSAN_OPTIONS="suppressions=$TOP/tests/lsan.supp" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --output-on-failure --parallel 2 \
        -E "accessibilita|lettore_schermo|pacchetto|radici|tasti_tenuti_x|un_sensore|voce" "$@")
fi
