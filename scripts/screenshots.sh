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
