#!/usr/bin/env bash
# Takes the pictures of the program that the software centre and the README show
# (packaging/screenshots/), from the real program under Xvfb with a window manager, so that
# they stay true to it. Run it again after a change to what the windows look like.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" ${TEST_PACKAGES[@]+"${TEST_PACKAGES[@]}"} imagemagick
build_program
export TABELLA_FOTO="$TOP/packaging/screenshots"
mkdir -p "$TABELLA_FOTO"
"$TOP/tests/atspi.sh" "$BUILD/tabella" "$TOP/tests/fotografie.py" 300

# The teachers' guide's pictures (docs/), one for each way in, each with that way's settings.
export TABELLA_FOTO="$TOP/docs"
foto_guida() {
    TABELLA_FOTO_MODO="$1" TABELLA_SCANSIONE="$2" \
        "$TOP/tests/atspi.sh" "$BUILD/tabella" "$TOP/tests/fotografie_guida.py" 60
}
foto_guida gruppi "modo=automatica gruppi=sì scansione=2.0 pausa_primo=0.0 giri=0 cornice=10"
foto_guida puntamento "modo=puntamento puntatore_sosta=3.0"
foto_guida inversa "modo=inversa scansione=1.0 cornice=10"
foto_guida due_sensori "modo=manuale avanza=118 sceglie=120"
