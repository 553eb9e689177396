# Shared by run.sh and test.sh: installs the Debian packages that are missing and builds the
# program into build/. Sourced, not run.

set -euo pipefail

TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$TOP/build"

# What building and running the program needs, and what its tests need besides.
# fonts-liberation gives Arial's metrics, fonts-urw-base35 the Courier the page is printed in.
# Qt's speech speaks the highlighted buttons' names when the teacher wants (its CMake files need
# Qt's QML ones, which qt6-speech-dev does not bring itself). The one switch's clicks behind a
# window that waits come through Qt's private interface to the window system.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev libgl-dev libcups2-dev
                libxkbcommon-dev libxkbcommon-x11-dev libxcb1-dev libxcb-xkb-dev libwayland-dev
                qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin qt6-base-private-dev
                fonts-liberation fonts-urw-base35 fonts-dejavu-core)
# What CPack needs to build the package and find the libraries the program links
# (dpkg-shlibdeps, file).
PACKAGE_PACKAGES=(dpkg-dev file)
# The tests besides: a private print server and pdftotext to read the pages back, with CUPS's
# own PostScript driver (cups, cups-ppdc, cups-filters) and Ghostscript to read its output, and
# an emulated driverless printer (cups-ipp-utils, which needs a D-Bus, dbus-x11, and a name for
# the IPv6 loopback, libnss-wrapper where the hosts file has none); the
# package's checks (desktop-file-validate, appstreamcli); a virtual display with a window
# manager and an accessibility bus for the tests of the real program, and the tools that send
# it real keys and switch layouts and the desktop's keyboard aids, and another program's window
# (xmessage) to switch to; the network tool that gives the second print server, "the school's",
# an address of its own (iproute2); a Wayland compositor run
# headless (sway, with Xwayland), Qt's Wayland plugin, a screenshot tool and xkbcommon's tool
# that compiles a layout's map for the test's virtual keyboard; a screen reader (Orca) and the
# speech service it talks to; clang-format, to check the sources' layout; ccache, so that the
# builds of the tests' stages reuse what an earlier build compiled.
TEST_PACKAGES=("${PACKAGE_PACKAGES[@]}" cups-daemon cups-client poppler-utils
               cups cups-ppdc cups-filters cups-ipp-utils libnss-wrapper ghostscript
               desktop-file-utils appstream xvfb dbus-x11 at-spi2-core python3-pyatspi openbox
               wmctrl xdotool x11-xkb-utils xkbset x11-xserver-utils x11-utils iproute2
               qt6-wayland sway xwayland grim libxkbcommon-tools orca speech-dispatcher
               clang-format ccache)

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installo i pacchetti mancanti: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# The compiler through Debian's ccache where it is installed (the tests' packages bring it): a
# second build of the same sources, in another clone or folder, takes what the first compiled.
compiler_cache() {
    if command -v ccache >/dev/null; then
        echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    fi
}

# build_program [TYPE [CMAKE OPTIONS...]]: options given are set again on every call. The
# targets to build are BUILD_TARGETS (all of them when it is empty).
build_program() {
    local type="${1:-RelWithDebInfo}" targets=()
    shift || true
    set -- $(compiler_cache) "$@"
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S "$TOP" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    elif [ $# -gt 0 ]; then
        cmake -S "$TOP" -B "$BUILD" "$@" >/dev/null
    fi
    [ -z "${BUILD_TARGETS:-}" ] || targets=(--target $BUILD_TARGETS)
    cmake --build "$BUILD" --parallel 2 "${targets[@]}"
}

# The sources as the project's .clang-format lays them out, by the clang-format of Debian 12
# (14): another version lays some lines out otherwise, so there the check is skipped, saying so.
check_format() {
    local version
    version="$(clang-format --version 2>/dev/null | sed -n 's/.*version \([0-9]*\)\..*/\1/p')"
    if [ "$version" != 14 ]; then
        echo "formato non controllato: serve clang-format 14 (trovato: ${version:-nessuno})"
        return 0
    fi
    (cd "$TOP" && find src tests bench -name '*.cpp' -o -name '*.h' | sort |
        xargs clang-format --dry-run --Werror)
}

# The Windows build made here: the cross compiler, Qt's source through apt (dpkg-dev unpacks
# it), the key table's list of X symbols (libxkbcommon-dev), the icon made from its drawing
# (librsvg2-bin, icoutils), the installers' tools (nsis; wixl, with msitools to read an MSI;
# zip), and ccache.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build qt6-base-dev
                  qt6-base-dev-tools qt6-svg-dev qt6-speech-dev libxkbcommon-dev librsvg2-bin
                  icoutils nsis wixl msitools zip ccache)
# Its tests under Wine: Wine, a virtual display with a window manager and the tools that send
# real keys and switch layouts, the fonts given to Wine, a private print server with CUPS's
# PostScript driver and Ghostscript to read its page back, unzip for the portable folder.
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb openbox wmctrl xdotool x11-xkb-utils x11-xserver-utils
                       fonts-liberation cups-daemon cups-client cups-ppdc cups-filters ghostscript
                       unzip)
