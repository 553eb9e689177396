// The keyboard's backend on Windows. Windows names every key event's physical key itself: its
// virtual-key code (the event's native virtual key) comes from the key, not from the character
// it types, and its scan code says where on the keyboard it is. Only the numeric keypad needs
// the scan code: with NumLock off, or with Shift held over it, Windows gives its digits the
// codes of the movement keys they carry (the keypad's 7 becomes Home).

#include "keyboard/desktop.h"
#include "keyboard/keys.h"
#include "keyboard/virtualkeys.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <windows.h>

namespace platform {

namespace {

// Qt gives the scan code with the extended-key flag in bit 8: the movement block's Home has
// the keypad 7's scan code, flagged.
constexpr quint32 kExtended = 0x100;

// The scan codes of the keypad's digits 0 to 9, and of its decimal point.
constexpr std::array<quint32, 10> kKeypadDigits{0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                0x4C, 0x4D, 0x47, 0x48, 0x49};
constexpr quint32 kKeypadPoint = 0x53;

// The code of a key of the numeric keypad by its scan code, or -1 for any other key.
int KeypadKey(quint32 scanCode) {
    if (scanCode == kKeypadPoint) {
        return vk::Decimal;
    }
    const auto* digit = std::find(kKeypadDigits.begin(), kKeypadDigits.end(), scanCode);
    return digit != kKeypadDigits.end() ? vk::Numpad(int(digit - kKeypadDigits.begin())) : -1;
}

} // namespace

int DesktopVirtualKey(const QKeyEvent& event) {
    if (const int keypad = KeypadKey(event.nativeScanCode()); keypad >= 0) {
        return keypad;
    }
    const quint32 code = event.nativeVirtualKey();
    if (code > 0 && code < 255) {
        // Windows names the two Shifts, Controls and Alts apart only in the codes it never
        // sends with a key event; the program knows them by their common code.
        switch (code) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return vk::Shift;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return vk::Control;
        case VK_LMENU:
        case VK_RMENU:
            return vk::Menu;
        default:
            return int(code);
        }
    }
    return VirtualKeyOfQtKey(event);
}

std::optional<std::vector<quint32>> DesktopKeysDown() {
    // The record keeps keys by scan code; Windows says which keys are down by virtual-key
    // code. A key of the keypad is down under either code it may carry.
    std::vector<quint32> keys;
    for (quint32 scan = 1; scan < 0x80; ++scan) {
        for (const quint32 flagged : {scan, scan | kExtended}) {
            const UINT ex = (flagged & kExtended) != 0 ? 0xE000 | scan : scan;
            const UINT code = MapVirtualKeyW(ex, MAPVK_VSC_TO_VK_EX);
            const int keypad = KeypadKey(flagged);
            const bool down = (code != 0 && (GetAsyncKeyState(int(code)) & 0x8000) != 0) ||
                              (keypad >= 0 && (GetAsyncKeyState(keypad) & 0x8000) != 0);
            if (down) {
                keys.push_back(flagged);
            }
        }
    }
    return keys;
}

bool RepeatsComeInPairs() {
    // A held key repeats as key-down messages marked as repeats, with no key-up between them.
    return false;
}

} // namespace platform
