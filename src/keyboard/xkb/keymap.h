#pragma once

// Linux desktops, X11 and Wayland alike, describe keyboards with xkb.
//
// The keyboard's own map: which symbols each physical key carries on each layout. A key's
// virtual-key code comes from the key itself, not from the character it types, so Shift,
// Caps Lock, a Shift latched by the desktop's Sticky Keys, NumLock and the layout change
// nothing: Shift+5 is still 53 and the keypad's 7 is still 103 with NumLock off.

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

class QKeyEvent;
struct xkb_context;
struct xkb_keymap;

namespace platform {

// The virtual-key code of a key from the symbols of its levels on the active layout (level 0
// is what the key types unshifted), or -1 when none of them has a code.
int VirtualKeyOfLevels(std::span<const std::uint32_t> keysyms);

class KeyboardMap final {
public:
    // The map of a layout by its names ("us", "it"), as a keyboard configured so would have.
    static std::unique_ptr<KeyboardMap> FromNames(const char* layout, const char* variant = "");
    // The map the X display uses now; null when there is no X display.
    static std::unique_ptr<KeyboardMap> FromX11Display();
    // A map in xkb's text form, as a Wayland compositor hands it to its clients; null when the
    // text is not a map.
    static std::unique_ptr<KeyboardMap> FromText(const char* text);
    // The map in that text form.
    QByteArray Text() const;
    ~KeyboardMap();
    KeyboardMap(const KeyboardMap&) = delete;
    KeyboardMap& operator=(const KeyboardMap&) = delete;

    // The virtual-key code of the key with this X keycode on layout `group`, or -1 when the key
    // is not in the map or has no code.
    int VirtualKey(std::uint32_t keycode, int group) const;
    // The layout on which the key with this keycode types `keysym` (the first such layout), or
    // 0 when none does: a Wayland client learns the symbol of a key event, not its layout.
    int LayoutTyping(std::uint32_t keycode, std::uint32_t keysym) const;
    // The symbol the key types with the given modifiers held or locked ("Shift", "Lock",
    // "Mod2" for NumLock), on the first layout: what the desktop delivers as the key's text.
    std::uint32_t Keysym(std::uint32_t keycode, std::span<const char* const> modifiers) const;
    static QString KeysymName(std::uint32_t keysym);

private:
    KeyboardMap(xkb_context* context, xkb_keymap* keymap);
    xkb_context* context_;
    xkb_keymap* keymap_;
};

// The application's one reader of a keyboard map (the display's, the compositor's): made the
// first time it is asked for, a child of the application, so it goes when the application goes.
template <class Reader> Reader& ApplicationReader(const char* name) {
    auto* reader = dynamic_cast<Reader*>(
        qGuiApp->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
    if (reader == nullptr) {
        reader = new Reader(qGuiApp);
        reader->setObjectName(QLatin1String(name));
    }
    return *reader;
}

// The virtual-key code of a stroke's key on a map (the X display's, the compositor's): the
// layout in use is in the X key event's state; without a map or a key number, from Qt's key.
int VirtualKey(const QKeyEvent& event, const KeyboardMap* map);
// The same for a Wayland client's key event, which names the symbol typed but not the layout:
// the layout is the one on which the key types that symbol.
int VirtualKeyOfSymbolTyped(const QKeyEvent& event, const KeyboardMap* map);

// The X display's map, kept up to date: it is read again after the desktop changes the layout
// (setxkbmap, a layout switch). Null when the program does not run on X.
const KeyboardMap* DisplayKeyboardMap();

// The keyboard map the Wayland compositor gives the program, read from a keyboard of the
// program's own and kept up to date; null when the program does not run on Wayland or the
// compositor gave none.
const KeyboardMap* WaylandKeyboardMap();

} // namespace platform
