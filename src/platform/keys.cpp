#include "platform/keys.h"

#include "platform/keymap.h"

#include <QKeyEvent>

namespace platform {

namespace {

// Without the keyboard's map: from Qt's key, which for a shifted key is its shifted symbol.
int FromQtKey(const QKeyEvent& event) {
    const int code = VirtualKeyOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    return code >= 0 ? code : vk::Unknown;
}

// From the map, the key on layout `group`; from Qt's key when the map has no code for it.
int FromMap(const QKeyEvent& event, const KeyboardMap& map, int group) {
    const int code = map.VirtualKey(event.nativeScanCode(), group);
    return code >= 0 ? code : FromQtKey(event);
}

} // namespace

int VirtualKey(const QKeyEvent& event, const KeyboardMap* map) {
    if (map == nullptr || event.nativeScanCode() == 0) {
        return FromQtKey(event);
    }
    // The layout in use is in bits 13 and 14 of the X key event's state.
    return FromMap(event, *map, int((event.nativeModifiers() >> 13) & 3));
}

int VirtualKeyOfSymbolTyped(const QKeyEvent& event, const KeyboardMap* map) {
    if (map == nullptr || event.nativeScanCode() == 0) {
        return FromQtKey(event);
    }
    return FromMap(event, *map,
                   map->LayoutTyping(event.nativeScanCode(), event.nativeVirtualKey()));
}

int VirtualKey(const QKeyEvent& event) {
    if (const KeyboardMap* map = WaylandKeyboardMap()) {
        return VirtualKeyOfSymbolTyped(event, map);
    }
    return VirtualKey(event, DisplayKeyboardMap());
}

int ShiftState(const QKeyEvent& event) {
    const auto mods = event.modifiers();
    return (mods.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (mods.testFlag(Qt::ControlModifier) ? 2 : 0) | (mods.testFlag(Qt::AltModifier) ? 4 : 0);
}

int AsciiCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1) {
        return 0;
    }
    const char16_t c = text.at(0).unicode();
    return c > 0 && c < 128 ? c : 0;
}

} // namespace platform
