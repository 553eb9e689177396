#pragma once

// Keys as the windows expect them: Windows virtual-key codes for key down and key up, ASCII
// codes for the characters of key press.

#include "platform/virtualkeys.h"

class QKeyEvent;

namespace platform {

class KeyboardMap;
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

// The virtual-key code of the physical key of a stroke: from the keyboard's map when the
// event names its key (on X the display's map, on Wayland the compositor's), otherwise from
// Qt's key. Shift, Caps Lock and NumLock never change it.
int VirtualKey(const QKeyEvent& event);
int VirtualKey(const QKeyEvent& event, const KeyboardMap* map);
// The same for a Wayland client's key event, which names the symbol typed but not the layout:
// the layout is the one on which the key types that symbol.
int VirtualKeyOfSymbolTyped(const QKeyEvent& event, const KeyboardMap* map);
int ShiftState(const QKeyEvent& event);
// The ASCII character the key produces, or 0 when it produces none.
int AsciiCode(const QKeyEvent& event);

} // namespace platform
