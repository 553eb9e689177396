/*
 * Turns a Qt key event into what windows expect: a virtual-key code, a Shift/Ctrl/Alt bitmask, and
 * an ASCII character.
 */
#include "keyboard/keys.h"

#include "keyboard/desktop.h"

#include <QKeyEvent>

namespace platform {

int VirtualKeyOfQtKey(const QKeyEvent& event) {
    // The keypad flag picks the keypad's row first, so a keypad 5 with NumLock off gives
    // Numpad(5); no row gives vk::Unknown.
    const int code = VirtualKeyOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    return code >= 0 ? code : vk::Unknown;
}

int VirtualKey(const QKeyEvent& event) {
    return DesktopVirtualKey(event);
}

int ShiftState(const QKeyEvent& event) {
    const auto mods = event.modifiers();
    // Ctrl with Shift gives 1 | 2 = 3.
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
    // Empty or longer text, or a character outside 1 to 127, gives 0.
    return c > 0 && c < 128 ? c : 0;
}

} // namespace platform
