#!/usr/bin/env bash
# Builds Qt for Windows x86-64 once, with Debian's mingw-w64 cross compiler, from Debian's own
# source packages of the Qt this machine has (the same version as its host tools), into a
# cache folder named by that version and by the options it is built with:
#   ${TABELLA_CACHE:-~/.cache/tabella}/qt-<version>-mingw64-<options' hash>
# qtbase (Core, Gui, Widgets, PrintSupport, Test, the windows platform plugin and its style),
# then qtsvg (the tests compare the icon with its drawing) and qtspeech (its Windows voice).
# A module already in the cache is not built again. The sources come through apt from this
# machine's own mirror, with a sources list and state folder of the script's own: the machine's
# apt configuration is left as it was. Prints the folder's path last.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${WINDOWS_PACKAGES[@]}"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[-+].*//; s/^[0-9]*://')"
CACHE="${TABELLA_CACHE:-$HOME/.cache/tabella}"
work="$CACHE/qt-$version-src"
mkdir -p "$CACHE" "$work"

# Qt remembers its toolchain file: a copy in the cache outlives this checkout.
toolchain="$work/mingw64.cmake"
cp "$TOP/packaging/windows/mingw64.cmake" "$toolchain"

# No OpenGL, D-Bus, ICU, network, SQL, XML or concurrency: the program draws with the raster
# engine and needs none of them. Debian's source leaves out wintab, hence no tablet events.
# Qt 6.4 does not link its print support for Windows without the Direct2D feature, whose
# platform plugin the program does not load (tried: undefined QWindowsFontEngineDirectWrite).
QTBASE_OPTIONS=(-release -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -qt-zlib
                -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -no-feature-sql
                -no-feature-network -no-feature-xml -no-feature-concurrent
                -no-feature-tabletevent)
# The folder is named by the version and by the options: other options build another Qt.
QT="$CACHE/qt-$version-mingw64-$(printf '%s\n' "${QTBASE_OPTIONS[@]}" | sha1sum | cut -c1-8)"

# The source package NAME, unpacked under $work/NAME.
fetch_source() {
    local name="$1" apt="$work/apt"
    [ -d "$work/$name" ] && return 0
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    # deb-src entries for the mirrors this machine already uses (deb822 or one-line lists).
    {
        awk 'function out() { for (i = 1; i <= n; i++) print "deb-src" k, u, s[i], c; n = 0; k = "" }
             /^$/ {out()} /^URIs:/ {u = $2} /^Signed-By:/ {k = " [signed-by=" $2 "]"}
             /^Suites:/ {n = split(substr($0, 8), s, " ")} /^Components:/ {c = substr($0, 13)}
             END {out()}' /etc/apt/sources.list.d/*.sources 2>/dev/null
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list
        fi
    } | sort -u >"$apt/sources.list"
    local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
                -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
    apt-get "${opts[@]}" update -qq || return 1
    (cd "$work" && apt-get "${opts[@]}" source --download-only "$name=$(dpkg-query -W \
        -f='${source:Version}' "$2")") >"$work/apt-$name.log" 2>&1 ||
        { grep '^E:' "$work/apt-$name.log" >&2; return 1; }
    (cd "$work" && dpkg-source --no-check -x "$name"_*.dsc "$name" >/dev/null) || return 1
}

# Configures, builds and installs one module into $QT, noting how long it took.
build_module() {
    local name="$1" stamp="$QT/.$1-built"
    shift
    [ -f "$stamp" ] && { echo "$name: già nella cache"; return 0; }
    local t0 b="$work/build-$name"
    t0=$(date +%s)
    rm -rf "$b"
    mkdir -p "$b"
    (cd "$b" && "$@") || return 1
    cmake --build "$b" --parallel 2 || return 1
    cmake --install "$b" >/dev/null || return 1
    echo "$name: $(($(date +%s) - t0)) s" | tee -a "$QT/tempi.txt"
    touch "$stamp"
}

fetch_source qt6-base qt6-base-dev
mkdir -p "$QT"
build_module qtbase "$work/qt6-base/configure" -prefix "$QT" -qt-host-path /usr \
    "${QTBASE_OPTIONS[@]}" -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -G Ninja

# The other modules are wanted, not needed: without Svg the icon's test is skipped, without
# Speech the buttons' names are not spoken (the settings window says so).
for module in svg speech; do
    if [ -f "$QT/.qt$module-built" ]; then
        echo "qt$module: già nella cache"
    elif ! fetch_source "qt6-$module" "qt6-$module-dev"; then
        echo "qt$module: il sorgente (qt6-$module) non si scarica dallo specchio: non costruito"
    elif ! build_module "qt$module" "$QT/bin/qt-configure-module" "$work/qt6-$module" \
        -- -DFEATURE_texttospeech_flite=OFF -DFEATURE_texttospeech_speechd=OFF; then
        echo "qt$module: non costruito per Windows (vedi sopra)"
    fi
done
echo "$QT"
