/*
 * Wraps an xkb context and keymap in KeyboardMap, builds such maps from layout names or from xkb
 * text, and turns the symbols a physical key carries into a virtual-key code. VirtualKey and
 * VirtualKeyOfSymbolTyped choose a layout, either from the X event's state bits or by finding the
 * layout that types the symbol delivered. They then ask KeyboardMap::VirtualKey, which reads the
 * key's levels on that layout and ranks them in VirtualKeyOfLevels. When the map has no code, or
 * there is no map or scan code, Qt's key decides.
 */
#include "keyboard/xkb/keymap.h"

#include "keyboard/keys.h"
#include "keyboard/virtualkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

// Checks run in a fixed order, and the first that yields a code wins: a keypad digit on any level,
// a digit unshifted, a letter, a digit on a shifted level, any code for the unshifted symbol, then
// Unknown. On a French key whose level 0 is an ampersand and level 1 is 1, the shifted-level loop
// returns Digit(1) = 49.
int VirtualKeyOfLevels(std::span<const std::uint32_t> keysyms) {
    if (keysyms.empty()) {
        return -1;
    }
    // A keypad digit key carries its digit on one level and a movement key on the other,
    // which NumLock chooses between: it is the digit either way.
    for (const std::uint32_t sym : keysyms) {
        if (const int code = VirtualKeyOfKeysym(sym); vk::IsNumpadDigit(code)) {
            return code;
        }
    }
    const std::uint32_t unshifted = keysyms[0];
    if (const int code = VirtualKeyOfKeysym(unshifted); vk::IsDigit(code)) {
        return code;
    }
    // The table names letters by their capitals, so a lowercase 'a' is raised to 'A' first, giving
    // 65.
    if (const int code = VirtualKeyOfKeysym(xkb_keysym_to_upper(unshifted)); vk::IsLetter(code)) {
        return code;
    }
    // The top row of layouts that type punctuation unshifted (French) still carries the digits.
    for (const std::uint32_t sym : keysyms.subspan(1)) {
        if (const int code = VirtualKeyOfKeysym(sym); vk::IsDigit(code)) {
            return code;
        }
    }
    if (const int code = VirtualKeyOfKeysym(unshifted); code >= 0) {
        return code;
    }
    // Any other symbol of the main block (an accented letter, a dead key): a key of the
    // keyboard that no button uses.
    return unshifted != XKB_KEY_NoSymbol ? vk::Unknown : -1;
}

// Takes over one reference each to the context and keymap, which the factories create just before;
// the destructor drops both.
KeyboardMap::KeyboardMap(xkb_context* context, xkb_keymap* keymap)
    : context_(context), keymap_(keymap) {
}

KeyboardMap::~KeyboardMap() {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

std::unique_ptr<KeyboardMap> KeyboardMap::FromNames(const char* layout, const char* variant) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == nullptr) {
        return nullptr;
    }
    // Rules evdev and model pc105, with no options; only the layout and variant vary.
    const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::unique_ptr<KeyboardMap>(new KeyboardMap(context, keymap));
}

std::unique_ptr<KeyboardMap> KeyboardMap::FromText(const char* text) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == nullptr || text == nullptr) {
        xkb_context_unref(context);
        return nullptr;
    }
    xkb_keymap* keymap = xkb_keymap_new_from_string(context, text, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::unique_ptr<KeyboardMap>(new KeyboardMap(context, keymap));
}

QByteArray KeyboardMap::Text() const {
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    const QByteArray copy(text);
    std::free(text);
    return copy;
}

// Layouts are searched in order and levels within each, so a symbol carried by two layouts gives
// the lower index. An illegal or out-of-range keycode answers 0, the same as no match.
int KeyboardMap::LayoutTyping(std::uint32_t keycode, std::uint32_t keysym) const {
    if (!xkb_keycode_is_legal_ext(keycode) || keycode < xkb_keymap_min_keycode(keymap_) ||
        keycode > xkb_keymap_max_keycode(keymap_)) {
        return 0;
    }
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, keycode);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, keycode, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int n = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, level, &syms);
            // A negative count is clamped to 0, so a level with no symbols searches an empty
            // range.
            if (std::find(syms, syms + std::max(n, 0), keysym) != syms + std::max(n, 0)) {
                return int(layout);
            }
        }
    }
    return 0;
}

int KeyboardMap::VirtualKey(std::uint32_t keycode, int group) const {
    if (!xkb_keycode_is_legal_ext(keycode) || keycode < xkb_keymap_min_keycode(keymap_) ||
        keycode > xkb_keymap_max_keycode(keymap_)) {
        return -1;
    }
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, keycode);
    if (layouts == 0) {
        return -1;
    }
    // A group past the key's own layouts falls back to layout 0: a key with one layout, asked for
    // group 2, reads layout 0.
    const auto layout = xkb_layout_index_t(group) < layouts ? xkb_layout_index_t(group) : 0;
    // A key has a handful of levels (two, four with AltGr, eight at most in the layouts).
    std::array<std::uint32_t, 8> levels{};
    // At most eight levels are read and any beyond are dropped; of each level only its first
    // symbol counts, and an empty level reads as NoSymbol.
    const std::size_t count = std::min<std::size_t>(
        levels.size(), xkb_keymap_num_levels_for_key(keymap_, keycode, layout));
    for (std::size_t level = 0; level < count; ++level) {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout,
                                                       xkb_level_index_t(level), &syms);
        levels[level] = n > 0 ? syms[0] : XKB_KEY_NoSymbol;
    }
    return VirtualKeyOfLevels(std::span(levels.data(), count));
}

std::uint32_t KeyboardMap::Keysym(std::uint32_t keycode,
                                  std::span<const char* const> modifiers) const {
    xkb_state* state = xkb_state_new(keymap_);
    if (state == nullptr) {
        return XKB_KEY_NoSymbol;
    }
    xkb_mod_mask_t depressed = 0;
    xkb_mod_mask_t locked = 0;
    for (const char* name : modifiers) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, name);
        if (index == XKB_MOD_INVALID) {
            continue;
        }
        // Shift counts as held and every other name as locked, so {"Shift", "Mod2"} gives Shift
        // depressed and NumLock locked.
        const bool isLock = qstrcmp(name, XKB_MOD_NAME_SHIFT) != 0;
        (isLock ? locked : depressed) |= xkb_mod_mask_t(1) << index;
    }
    // The state is new, so only these modifiers apply, and the zero layout arguments keep it on
    // the first layout.
    xkb_state_update_mask(state, depressed, 0, locked, 0, 0, 0);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state, keycode);
    xkb_state_unref(state);
    return sym;
}

QString KeyboardMap::KeysymName(std::uint32_t keysym) {
    char name[64] = {};
    // A negative return means the name could not be written, and the answer is then an empty
    // string.
    if (xkb_keysym_get_name(keysym, name, sizeof name) < 0) {
        return {};
    }
    return QString::fromLatin1(name);
}

namespace {

// From the map, the key on layout `group`; from Qt's key when the map has no code for it.
int FromMap(const QKeyEvent& event, const KeyboardMap& map, int group) {
    const int code = map.VirtualKey(event.nativeScanCode(), group);
    return code >= 0 ? code : VirtualKeyOfQtKey(event);
}

} // namespace

int VirtualKey(const QKeyEvent& event, const KeyboardMap* map) {
    // A scan code of 0 gives the map no key to look up.
    if (map == nullptr || event.nativeScanCode() == 0) {
        return VirtualKeyOfQtKey(event);
    }
    // The layout in use is in bits 13 and 14 of the X key event's state.
    return FromMap(event, *map, int((event.nativeModifiers() >> 13) & 3));
}

int VirtualKeyOfSymbolTyped(const QKeyEvent& event, const KeyboardMap* map) {
    if (map == nullptr || event.nativeScanCode() == 0) {
        return VirtualKeyOfQtKey(event);
    }
    // The event's native virtual key is taken as the symbol typed, and the first layout on which
    // this key types it becomes the group.
    return FromMap(event, *map,
                   map->LayoutTyping(event.nativeScanCode(), event.nativeVirtualKey()));
}

} // namespace platform
