#include "keyboard/virtualkeys.h"

#include <Qt>
#include <algorithm>
#include <array>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace platform {

namespace {

// Where a Qt key comes from: the numeric keypad (Qt::KeypadModifier), the main block, or
// either.
enum class Block { Any, Main, Keypad };

// One key: its code, the Qt key that names it (0: none), the block that Qt key must come from,
// and the keyboard-map symbol that names it (0: none). A code may have several rows.
struct KeyRow {
    int code;
    int qtKey;
    Block block;
    std::uint32_t keysym;
};

using enum Block;

// The keys with names. Where Qt and the map name a key differently, or only one of them names
// it, the row says so; a key in neither is of the keyboard but no button's (vk::Unknown).
constexpr KeyRow kNamedKeys[] = {
    {vk::Back, Qt::Key_Backspace, Any, XKB_KEY_BackSpace},
    {vk::Tab, Qt::Key_Tab, Any, XKB_KEY_Tab},
    {vk::Tab, Qt::Key_Backtab, Any, XKB_KEY_ISO_Left_Tab},
    {vk::Return, Qt::Key_Return, Any, XKB_KEY_Return},
    {vk::Return, Qt::Key_Enter, Any, XKB_KEY_KP_Enter},
    {vk::Shift, Qt::Key_Shift, Any, XKB_KEY_Shift_L},
    {vk::Shift, 0, Any, XKB_KEY_Shift_R},
    {vk::Control, Qt::Key_Control, Any, XKB_KEY_Control_L},
    {vk::Control, 0, Any, XKB_KEY_Control_R},
    {vk::Menu, Qt::Key_Alt, Any, XKB_KEY_Alt_L},
    {vk::Menu, Qt::Key_AltGr, Any, XKB_KEY_ISO_Level3_Shift},
    {vk::Menu, 0, Any, XKB_KEY_Alt_R},
    {vk::Menu, 0, Any, XKB_KEY_Meta_L},
    {vk::Menu, 0, Any, XKB_KEY_Meta_R},
    {vk::Pause, Qt::Key_Pause, Any, XKB_KEY_Pause},
    {vk::Capital, Qt::Key_CapsLock, Any, XKB_KEY_Caps_Lock},
    {vk::Escape, Qt::Key_Escape, Any, XKB_KEY_Escape},
    {vk::Space, Qt::Key_Space, Any, XKB_KEY_space},
    {vk::Prior, Qt::Key_PageUp, Any, XKB_KEY_Prior},
    {vk::Next, Qt::Key_PageDown, Any, XKB_KEY_Next},
    {vk::End, Qt::Key_End, Any, XKB_KEY_End},
    {vk::Home, Qt::Key_Home, Any, XKB_KEY_Home},
    {vk::Left, Qt::Key_Left, Any, XKB_KEY_Left},
    {vk::Up, Qt::Key_Up, Any, XKB_KEY_Up},
    {vk::Right, Qt::Key_Right, Any, XKB_KEY_Right},
    {vk::Down, Qt::Key_Down, Any, XKB_KEY_Down},
    {vk::Snapshot, Qt::Key_Print, Any, XKB_KEY_Print},
    {vk::Insert, Qt::Key_Insert, Any, XKB_KEY_Insert},
    {vk::Delete, Qt::Key_Delete, Main, XKB_KEY_Delete},
    {vk::LWin, Qt::Key_Meta, Any, 0},
    {vk::LWin, Qt::Key_Super_L, Any, XKB_KEY_Super_L},
    {vk::RWin, Qt::Key_Super_R, Any, XKB_KEY_Super_R},
    {vk::Apps, Qt::Key_Menu, Any, XKB_KEY_Menu},
    {vk::NumLock, Qt::Key_NumLock, Any, XKB_KEY_Num_Lock},
    {vk::Scroll, Qt::Key_ScrollLock, Any, XKB_KEY_Scroll_Lock},
    // The keypad's digit keys with NumLock off: Qt names their movement, and they are their
    // digits. The map carries the digit itself on the key's other level (XKB_KEY_KP_0 ...).
    {vk::Numpad(0), Qt::Key_Insert, Keypad, 0},
    {vk::Numpad(1), Qt::Key_End, Keypad, 0},
    {vk::Numpad(2), Qt::Key_Down, Keypad, 0},
    {vk::Numpad(3), Qt::Key_PageDown, Keypad, 0},
    {vk::Numpad(4), Qt::Key_Left, Keypad, 0},
    {vk::Numpad(5), Qt::Key_Clear, Keypad, 0},
    {vk::Numpad(6), Qt::Key_Right, Keypad, 0},
    {vk::Numpad(7), Qt::Key_Home, Keypad, 0},
    {vk::Numpad(8), Qt::Key_Up, Keypad, 0},
    {vk::Numpad(9), Qt::Key_PageUp, Keypad, 0},
    // The keypad's operators; on the main block Qt names the symbol typed, and a * there is a
    // shifted symbol whose key is not known.
    {vk::Multiply, Qt::Key_Asterisk, Keypad, XKB_KEY_KP_Multiply},
    {vk::Add, Qt::Key_Plus, Keypad, XKB_KEY_KP_Add},
    {vk::Separator, Qt::Key_Comma, Keypad, XKB_KEY_KP_Separator},
    {vk::Subtract, Qt::Key_Minus, Keypad, XKB_KEY_KP_Subtract},
    {vk::Decimal, Qt::Key_Period, Keypad, XKB_KEY_KP_Decimal},
    {vk::Decimal, Qt::Key_Delete, Keypad, XKB_KEY_KP_Delete},
    {vk::Divide, Qt::Key_Slash, Keypad, XKB_KEY_KP_Divide},
    // The punctuation keys of the main block, by their unshifted symbol on a US keyboard.
    {vk::Oem1, 0, Any, XKB_KEY_semicolon},
    {vk::OemPlus, Qt::Key_Plus, Main, XKB_KEY_plus},
    {vk::OemPlus, 0, Any, XKB_KEY_equal},
    {vk::OemComma, Qt::Key_Comma, Main, XKB_KEY_comma},
    {vk::OemMinus, Qt::Key_Minus, Main, XKB_KEY_minus},
    {vk::OemPeriod, Qt::Key_Period, Main, XKB_KEY_period},
    {vk::Oem2, Qt::Key_Slash, Main, XKB_KEY_slash},
    {vk::Oem3, 0, Any, XKB_KEY_grave},
    {vk::Oem4, 0, Any, XKB_KEY_bracketleft},
    {vk::Oem5, 0, Any, XKB_KEY_backslash},
    {vk::Oem6, 0, Any, XKB_KEY_bracketright},
    {vk::Oem7, 0, Any, XKB_KEY_apostrophe},
    {vk::Oem102, 0, Any, XKB_KEY_less},
};

// The table: the keys in runs (the digits of the main block and of the keypad, the letters,
// F1 to F24), then the keys with names.
constexpr std::size_t kRunKeys = 10 + 10 + 26 + 24;
constexpr std::array<KeyRow, kRunKeys + std::size(kNamedKeys)> Table() {
    std::array<KeyRow, kRunKeys + std::size(kNamedKeys)> rows{};
    std::size_t i = 0;
    for (int n = 0; n < 10; ++n) {
        rows[i++] = {vk::Digit(n), Qt::Key_0 + n, Main, std::uint32_t(XKB_KEY_0 + n)};
        rows[i++] = {vk::Numpad(n), Qt::Key_0 + n, Keypad, std::uint32_t(XKB_KEY_KP_0 + n)};
    }
    for (int n = 0; n < 26; ++n) {
        rows[i++] = {vk::Letter(char('A' + n)), Qt::Key_A + n, Any, std::uint32_t(XKB_KEY_A + n)};
    }
    for (int n = 0; n < 24; ++n) {
        rows[i++] = {vk::F1 + n, Qt::Key_F1 + n, Any, std::uint32_t(XKB_KEY_F1 + n)};
    }
    for (const KeyRow& row : kNamedKeys) {
        rows[i++] = row;
    }
    return rows;
}
constexpr auto kKeys = Table();

// The code of the first row that matches, or -1.
int Find(auto matches) {
    const auto it = std::find_if(kKeys.begin(), kKeys.end(), matches);
    return it != kKeys.end() ? it->code : -1;
}

} // namespace

int VirtualKeyOfQtKey(int qtKey, bool keypad) {
    if (qtKey == 0) {
        return -1;
    }
    const Block block = keypad ? Keypad : Main;
    const int code = Find([&](const KeyRow& r) { return r.qtKey == qtKey && r.block == block; });
    return code >= 0 ? code
                     : Find([&](const KeyRow& r) { return r.qtKey == qtKey && r.block == Any; });
}

int VirtualKeyOfKeysym(std::uint32_t keysym) {
    if (keysym == XKB_KEY_NoSymbol) {
        return -1;
    }
    return Find([&](const KeyRow& r) { return r.keysym == keysym; });
}

} // namespace platform
