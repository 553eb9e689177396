// The keyboard's backend on Linux: X11 or Wayland, whichever the program runs on, both reading
// keys through an xkb map.

#include "keyboard/desktop.h"
#include "keyboard/keys.h"
#include "keyboard/x11/x11keyboard.h"
#include "keyboard/xkb/keymap.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

namespace {
bool OnX11() {
    return qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

int DesktopVirtualKey(const QKeyEvent& event) {
    if (const KeyboardMap* map = WaylandKeyboardMap()) {
        return VirtualKeyOfSymbolTyped(event, map);
    }
    return VirtualKey(event, DisplayKeyboardMap());
}

std::optional<std::vector<quint32>> DesktopKeysDown() {
    if (qGuiApp != nullptr && QGuiApplication::platformName().startsWith(u"wayland")) {
        // The compositor lists the keys down when the keyboard enters a window, but Qt keeps
        // that list to itself; it also stops repeating a key when the keyboard leaves, and
        // never starts again for a key held across. So no key that went down before the
        // keyboard came back can send the program another press: as far as the record is
        // concerned, every such key is up.
        return std::vector<quint32>{};
    }
    return OnX11() ? X11KeysDown() : std::nullopt;
}

bool RepeatsComeInPairs() {
    // Under Wayland the program's own toolkit makes the repeats and marks them reliably.
    return OnX11() && !RequestDetectableAutoRepeat();
}

} // namespace platform
