#!/usr/bin/env bash
# scripts/test.sh [STAGE...] [--tutto] [CTEST OPTIONS...]
# Installs what is missing, builds the program and runs its tests, headless.
#
# With no stage named, the fast default ("veloce"): the sources' layout, the build (warnings as
# errors), then every test not labelled "lunga", four at a time: all unit tables, the headless
# integration tests, printing to a private CUPS, the package, the roots, and a short run on a
# real desktop for each way in. The long stages run when named:
#   lunghe     the real-time runs in full: one switch in every mode (thirty exercises, the print
#              window, a table more) and the held keys tried 20 times each, four at a time, with
#              two busy processes loading both cores for the whole stage;
#   sanitizer  the program built again with AddressSanitizer and UndefinedBehaviorSanitizer
#              (build-asan/) and its tests run there;
#   debian13   the fast default, the one-switch run by key and the held keys in a brand-new
#              Debian 13 root (scripts/test-debian.sh trixie; needs root);
#   windows    the Windows program built here, tested under Wine and packaged
#              (scripts/test-windows.sh; the first time it builds Qt for Windows).
# --tutto runs them all, as CI does, side by side where they can be: Qt for Windows builds from
# the start while the fast default runs; the long runs, which wait on the clock, and the Debian
# 13 root go on beside the sanitizer pass. Each stage prints its time.
# Options that begin with "-" go to CTest in the stages run here (ctest -R NAME runs one test).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

STAGES_ALL=(veloce lunghe sanitizer debian13 windows)
stages=() ctest_options=() tutto=0
for arg in "$@"; do
    case "$arg" in
        --tutto) tutto=1 ;;
        veloce | lunghe | sanitizer | debian13 | windows) stages+=("$arg") ;;
        -*) ctest_options+=("$arg") ;;
        *)
            # The value of a CTest option (-R NAME, -E REGEX).
            if [ ${#ctest_options[@]} -gt 0 ]; then
                ctest_options+=("$arg")
            else
                echo "test.sh: fase sconosciuta «$arg» (fasi: ${STAGES_ALL[*]}, --tutto)" >&2
                exit 2
            fi
            ;;
    esac
done
[ ${#stages[@]} -gt 0 ] || stages=(veloce)
[ "$tutto" = 0 ] || stages=("${STAGES_ALL[@]}")

wanted() { [[ " ${stages[*]} " == *" $1 "* ]]; }

export QT_QPA_PLATFORM=offscreen
LOGS="$TOP/build-logs"

say() { echo "== $(date +%H:%M:%S) $*"; }

# timed NAME COMMAND...: runs a stage, saying when it starts and how long it took.
timed() {
    local name="$1" t0 rc=0
    shift
    t0=$(date +%s)
    say "fase $name: inizio"
    "$@" || rc=$?
    say "fase $name: $([ $rc -eq 0 ] && echo superata || echo "FALLITA (rc=$rc)") in $(($(date +%s) - t0)) s"
    return $rc
}

# in_background NAME COMMAND...: a stage beside the others; its lines, as they come, carry its
# name. Its pid is left in $!.
in_background() {
    local name="$1"
    shift
    mkdir -p "$LOGS"
    (timed "$name" "$@" 2>&1 | tee "$LOGS/$name.log" | sed -u "s/^/[$name] /") &
}

# The stages are called where a failure does not stop the script by itself (set -e does not
# reach into them): each step that fails returns at once.
build_default() {
    install_missing "${BUILD_PACKAGES[@]}" ${TEST_PACKAGES[@]+"${TEST_PACKAGES[@]}"} || return 1
    check_format || return 1
    say "costruzione: inizio"
    # Warnings as errors here: a new warning fails the tests.
    build_program RelWithDebInfo -DTABELLA_WERROR=ON || return 1
    say "costruzione: fine"
}

stage_veloce() {
    build_default || return 1
    # Four at a time on two cores: most of the tests of the real program wait on its clock.
    (cd "$BUILD" && ctest --output-on-failure --parallel 4 -LE lunga \
        ${ctest_options[@]+"${ctest_options[@]}"})
}

# The long runs side by side, each on a display of its own; the load is one for all of them.
stage_lunghe() {
    [ -x "$BUILD/tabella" ] || build_default || return 1
    local load=() rc=0
    for _ in 1 2; do
        sh -c 'while :; do :; done' &
        load+=($!)
    done
    (cd "$BUILD" && TABELLA_CARICO=0 ctest --output-on-failure --parallel 4 -L lunga \
        ${ctest_options[@]+"${ctest_options[@]}"}) || rc=$?
    kill "${load[@]}" 2>/dev/null
    return $rc
}

stage_sanitizer() {
    install_missing "${BUILD_PACKAGES[@]}" ${TEST_PACKAGES[@]+"${TEST_PACKAGES[@]}"} || return 1
    local asan="$TOP/build-asan"
    if [ ! -f "$asan/CMakeCache.txt" ]; then
        cmake -S "$TOP" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABELLA_SANITIZE=ON \
            -DTABELLA_WERROR=ON $(compiler_cache) || return 1
    fi
    say "costruzione con i sanitizer: inizio"
    cmake --build "$asan" --parallel 2 || return 1
    say "costruzione con i sanitizer: fine"
    # The package, the roots and the assistive-tool checks (the screen reader's too) are about
    # files and the desktop, not memory; the held keys and the one-switch runs take real time,
    # and run in the fast default and the long stage.
    (cd "$asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
        LSAN_OPTIONS="suppressions=$TOP/tests/lsan.supp" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --output-on-failure --parallel 2 -LE lunga \
        -E "accessibilita|lettore_schermo|pacchetto|radici|tasti_tenuti_x|un_sensore|voce" \
        ${ctest_options[@]+"${ctest_options[@]}"})
}

stage_debian13() { "$TOP/scripts/test-debian.sh" trixie; }
stage_windows() { "$TOP/scripts/test-windows.sh"; }

if [ "$tutto" = 0 ]; then
    rc=0
    for stage in "${stages[@]}"; do
        timed "$stage" "stage_$stage" || rc=1
    done
    exit $rc
fi

# Everything, as CI runs it. A stage that fails does not stop the others: the summary names it.
set +e
t0=$(date +%s)
failed=()
mkdir -p "$LOGS"
rm -f "$LOGS"/*.log
install_missing "${WINDOWS_PACKAGES[@]}"
# Qt for Windows, about twenty minutes of both cores the first time: from the start. Its
# compiler's lines go to its log; what it says of each module, and its end, come here.
(timed qt-windows "$TOP/scripts/qt-windows.sh" >"$LOGS/qt-windows.log" 2>&1
 grep -E '^(qt[a-z]*: |== )' "$LOGS/qt-windows.log" | sed "s/^/[qt-windows] /") &
qt_pid=$!
timed veloce stage_veloce || failed+=(veloce)
in_background lunghe stage_lunghe
lunghe_pid=$!
in_background debian13 stage_debian13
debian13_pid=$!
timed sanitizer stage_sanitizer || failed+=(sanitizer)
wait "$qt_pid"
if ! grep -q 'fase qt-windows: superata' "$LOGS/qt-windows.log"; then
    tail -n 30 "$LOGS/qt-windows.log" # the windows stage tries again, and says why it fails
fi
timed windows stage_windows || failed+=(windows)
wait "$lunghe_pid"
grep -q 'fase lunghe: superata' "$LOGS/lunghe.log" || failed+=(lunghe)
wait "$debian13_pid"
grep -q 'fase debian13: superata' "$LOGS/debian13.log" || failed+=(debian13)
say "tutte le fasi in $(($(date +%s) - t0)) s; $([ ${#failed[@]} -eq 0 ] && echo 'nessuna fallita' || echo "fallite: ${failed[*]}")"
[ ${#failed[@]} -eq 0 ]
