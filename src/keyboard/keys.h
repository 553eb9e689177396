#pragma once

// Keys as the windows expect them: Windows virtual-key codes for key down and key up, ASCII
// codes for the characters of key press.

#include "keyboard/virtualkeys.h"

class QKeyEvent;

namespace platform {

struct KeyStroke;

// Key down, key press and key up of one stroke: the virtual-key code, the shift state
// (1 Shift, 2 Ctrl, 4 Alt), whether the key down or key press is an auto-repeat of a held key,
// and the stroke's record (where it began, what its release frees), when the program saw the
// stroke begin. A key-down handler discards the key by setting keyCode to 0.
struct KeyArgs {
    int keyCode = 0;
    int shift = 0;
    bool repeat = false;
    KeyStroke* stroke = nullptr;
};

// The virtual-key code of the physical key of a stroke, as the desktop's backend reads it
// (on X the display's map, on Wayland the compositor's, on Windows the key's own code).
// Shift, Caps Lock, NumLock and the layout never change it.
int VirtualKey(const QKeyEvent& event);
// The code from Qt's key alone, for events that do not name their physical key: for a shifted
// key that is its shifted symbol.
int VirtualKeyOfQtKey(const QKeyEvent& event);
int ShiftState(const QKeyEvent& event);
// The ASCII character the key produces, or 0 when it produces none.
int AsciiCode(const QKeyEvent& event);

} // namespace platform
