/*
 * Turns physical X keycodes into Windows virtual-key codes through xkbcommon keymaps. A
 * KeyboardMap owns one context and one keymap, built from rule names, from the X display's core
 * keyboard or from keymap text, and releases both when destroyed. VirtualKey reads the first
 * symbol of each level of a key on one layout and lets VirtualKeyOfLevels choose the code;
 * LayoutTyping finds the layout when only the typed symbol is known. DisplayMap keeps the
 * display's map for the application and marks it stale on XKB keyboard events, so
 * DisplayKeyboardMap reads it again lazily on the next call.
 */
#include "platform/keymap.h"

#include "platform/virtualkeys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

// Tries the levels in a fixed order of preference: a keypad digit on any level, a digit on level
// 0, a letter from level 0 in upper case, a digit on any later level, any code of level 0, then
// vk::Unknown for any other symbol. Returns -1 for an empty list, or when level 0 has no symbol
// and nothing matched. Example: a key whose level 0 is an ampersand and level 1 the digit 1 passes
// the first three tests and yields the code of 1 at the fourth.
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

// Takes over one reference to each; only the factories below construct it, and only once both are
// non-null.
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
    // Rules evdev and model pc105 are fixed; only layout and variant vary.
    const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        // The context is released here, since no KeyboardMap will own it.
        xkb_context_unref(context);
        return nullptr;
    }
    return std::unique_ptr<KeyboardMap>(new KeyboardMap(context, keymap));
}

// Returns nullptr when there is no Qt application or X connection, the server lacks the XKB
// extension, or there is no core keyboard.
std::unique_ptr<KeyboardMap> KeyboardMap::FromX11Display() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return nullptr;
    }
    if (xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 1) {
        return nullptr;
    }
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) {
        return nullptr;
    }
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == nullptr) {
        return nullptr;
    }
    xkb_keymap* keymap =
        xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::unique_ptr<KeyboardMap>(new KeyboardMap(context, keymap));
}

std::unique_ptr<KeyboardMap> KeyboardMap::FromText(const char* text) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // A null text still releases the context just made.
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
    // The string is allocated by xkbcommon, so it is freed once copied.
    std::free(text);
    return copy;
}

// Returns the index of the first layout on which any level of the key produces keysym, searching
// layouts and then levels in order. 0 stands both for layout 0 and for no match or an out-of-range
// keycode.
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
            // A negative count is treated as empty.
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
    // A group the key lacks falls back to layout 0.
    const auto layout = xkb_layout_index_t(group) < layouts ? xkb_layout_index_t(group) : 0;
    // A key has a handful of levels (two, four with AltGr, eight at most in the layouts).
    std::array<std::uint32_t, 8> levels{};
    const std::size_t count = std::min<std::size_t>(
        levels.size(), xkb_keymap_num_levels_for_key(keymap_, keycode, layout));
    for (std::size_t level = 0; level < count; ++level) {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout,
                                                       xkb_level_index_t(level), &syms);
        // Only the first symbol of each level counts; a level with none contributes NoSymbol,
        // which keeps later levels at their indexes.
        levels[level] = n > 0 ? syms[0] : XKB_KEY_NoSymbol;
    }
    return VirtualKeyOfLevels(std::span(levels.data(), count));
}

std::uint32_t KeyboardMap::Keysym(std::uint32_t keycode,
                                  std::span<const char* const> modifiers) const {
    // A fresh state per call, so the result never depends on earlier calls; it is released before
    // returning.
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
        // Shift is applied as held down and every other named modifier as locked; names the keymap
        // lacks were skipped above.
        const bool isLock = qstrcmp(name, XKB_MOD_NAME_SHIFT) != 0;
        (isLock ? locked : depressed) |= xkb_mod_mask_t(1) << index;
    }
    xkb_state_update_mask(state, depressed, 0, locked, 0, 0, 0);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state, keycode);
    xkb_state_unref(state);
    return sym;
}

QString KeyboardMap::KeysymName(std::uint32_t keysym) {
    char name[64] = {};
    // A negative result means no name, returned as an empty string.
    if (xkb_keysym_get_name(keysym, name, sizeof name) < 0) {
        return {};
    }
    return QString::fromLatin1(name);
}

namespace {

// Keeps the X display's map and reads it again when the X server reports a new keyboard or a
// changed map; lives as long as the application.
class DisplayMap final : public QObject, public QAbstractNativeEventFilter {
public:
    // xkbEvent_ is set only when the extension is set up; otherwise it stays -1, the filter never
    // marks the map stale, and the first read is kept.
    explicit DisplayMap(QObject* parent) : QObject(parent) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 != nullptr && x11->connection() != nullptr) {
            std::uint8_t firstEvent = 0;
            if (xkb_x11_setup_xkb_extension(x11->connection(), XKB_X11_MIN_MAJOR_XKB_VERSION,
                                            XKB_X11_MIN_MINOR_XKB_VERSION,
                                            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                            &firstEvent, nullptr) == 1) {
                xkbEvent_ = firstEvent;
            }
        }
        qGuiApp->installNativeEventFilter(this);
    }
    ~DisplayMap() override {
        if (qGuiApp != nullptr) {
            qGuiApp->removeNativeEventFilter(this);
        }
    }

    // stale_ starts true, so the first call reads the map; a failed read leaves map_ null until
    // the next XKB event.
    const KeyboardMap* Map() {
        if (stale_) {
            map_ = KeyboardMap::FromX11Display();
            stale_ = false;
        }
        return map_.get();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // Always returns false, so every event still reaches Qt.
        if (xkbEvent_ >= 0 && type == "xcb_generic_event_t") {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            // The XKB events share one event number; their kind is in the next byte. 0 is a
            // new keyboard, 1 a changed map.
            if ((event->response_type & 0x7f) == xkbEvent_) {
                const auto kind = reinterpret_cast<const std::uint8_t*>(event)[1];
                if (kind == 0 || kind == 1) {
                    stale_ = true;
                }
            }
        }
        return false;
    }

private:
    std::unique_ptr<KeyboardMap> map_;
    bool stale_ = true;
    int xkbEvent_ = -1;
};

} // namespace

// Returns nullptr without a Qt application or on any platform but xcb, such as Wayland.
const KeyboardMap* DisplayKeyboardMap() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    return ApplicationReader<DisplayMap>("platform::DisplayMap").Map();
}

} // namespace platform
