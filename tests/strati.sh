#!/usr/bin/env bash
# The layers as the build sees them: each library compiles against a view of the sources that
# holds its own folder, and against the views of the libraries it links. A header of a higher
# layer cannot be found from a lower one; a header of a lower layer can.
# strati.sh COMPILER VIEWS QT_INCLUDE_DIRS (separated by ":")
set -uo pipefail
cxx="$1"
views="$2"
IFS=: read -r -a qt_dirs <<<"$3"
qt_flags=()
for d in "${qt_dirs[@]}"; do
    [ "$d" = /usr/include ] || qt_flags+=(-isystem "$d") # the compiler's own, searched last
done
passed=0
failed=0

# compile LAYERS... -- HEADER: tries to compile a source that includes HEADER, searching the
# views of the given layers only.
compile() {
    local flags=() header
    while [ "$1" != "--" ]; do flags+=(-I "$views/$1"); shift; done
    header="$2"
    "$cxx" -std=c++20 -fsyntax-only -fPIC -x c++ "${flags[@]}" "${qt_flags[@]}" -include "$header" /dev/null 2>&1
}

reaches() { # LAYER_VIEWS... -- HEADER: must compile
    if out="$(compile "$@")"; then
        passed=$((passed + 1))
    else
        echo "FAIL: ${*: -1} should be reachable: $out"; failed=$((failed + 1))
    fi
}

refuses() { # LAYER_VIEWS... -- HEADER: must not be found
    local header="${*: -1}"
    if out="$(compile "$@")"; then
        echo "FAIL: $header was reachable"; failed=$((failed + 1))
    elif grep -q "$header: No such file" <<<"$out"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $header: $out"; failed=$((failed + 1))
    fi
}

# Each layer with the libraries it links, as src/*/CMakeLists.txt link them.
core=(tabella_core)
keyboard=(tabella_keyboard)
toolkit=(tabella_toolkit tabella_keyboard "${core[@]}")
printing=(tabella_printing "${core[@]}")
input=(tabella_input "${toolkit[@]}")
layout=(tabella_layout "${toolkit[@]}")
shared=(tabella_shared)
info=(tabella_info "${toolkit[@]}")
print=(tabella_print "${layout[@]}")
exercise=(tabella_exercise "${input[@]}" tabella_layout tabella_shared tabella_info tabella_print)
start=(tabella_start tabella_printing "${exercise[@]}")

# layer LIBRARIES REACHED REFUSED...: from the layer, the header REACHED builds (one of a lower
# layer where there is one) and each REFUSED header is not found.
layer() {
    local -n libraries="$1"
    reaches "${libraries[@]}" -- "$2"
    for h in "${@:3}"; do refuses "${libraries[@]}" -- "$h"; done
}

layer core     core/twips.h                toolkit/form.h keyboard/keys.h printing/page.h
layer keyboard keyboard/virtualkeys.h      core/twips.h toolkit/control.h printing/page.h \
                                           input/mappacomandi.h
layer toolkit  keyboard/keystrokes.h       input/mappacomandi.h layout/griglia.h shared/finestre.h \
                                           info/finestreinfo.h print/frmstampaesercizio.h \
                                           exercise/frmoperativo.h start/programma.h \
                                           printing/systemprinter.h
layer toolkit  core/statocondiviso.h
layer printing core/printer.h              toolkit/form.h keyboard/keys.h print/stampaesercizi.h \
                                           start/programma.h
layer input    toolkit/control.h           layout/griglia.h shared/icona.h exercise/frmoperativo.h \
                                           start/frminizio.h
layer layout   toolkit/form.h              input/pulsantiera.h print/frmstampaesercizio.h \
                                           exercise/frmoperativo.h
layer shared   shared/finestre.h           core/twips.h toolkit/form.h
layer info     toolkit/form.h              print/stampaesercizi.h exercise/frmoperativo.h \
                                           start/frminizio.h
layer print    layout/proporzioni.h        input/pulsantiera.h exercise/frmoperativo.h \
                                           start/programma.h printing/systemprinter.h
layer exercise print/frmstampaesercizio.h  start/frminizio.h
layer start    exercise/frmoperativo.h
layer start    printing/systemprinter.h
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
