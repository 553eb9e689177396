// The keyboard on an X display: the display's map, kept up to date; the server's own record of
// the keys that are down; and detectable auto-repeat.

#include "keyboard/x11/x11keyboard.h"

#include "keyboard/xkb/keymap.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <cstdlib>
#include <xcb/xcb.h>
// xcb's XKB header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {

xcb_connection_t* XConnection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

std::unique_ptr<KeyboardMap> KeyboardMap::FromX11Display() {
    xcb_connection_t* connection = XConnection();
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

namespace {

// Keeps the X display's map and reads it again when the X server reports a new keyboard or a
// changed map; lives as long as the application.
class DisplayMap final : public QObject, public QAbstractNativeEventFilter {
public:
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

    const KeyboardMap* Map() {
        if (stale_) {
            map_ = KeyboardMap::FromX11Display();
            stale_ = false;
        }
        return map_.get();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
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

const KeyboardMap* DisplayKeyboardMap() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    return ApplicationReader<DisplayMap>("platform::DisplayMap").Map();
}

std::optional<std::vector<quint32>> X11KeysDown() {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    // The server's keyboard: one bit per keycode, the same numbers as the events' scan codes.
    xcb_query_keymap_reply_t* reply =
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::vector<quint32> keys;
    for (quint32 code = 0; code < 256; ++code) {
        if ((reply->keys[code / 8] >> (code % 8)) & 1) {
            keys.push_back(code);
        }
    }
    std::free(reply);
    return keys;
}

bool RequestDetectableAutoRepeat() {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr ||
        xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 1) {
        return false;
    }
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto cookie =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    xcb_xkb_per_client_flags_reply_t* reply =
        xcb_xkb_per_client_flags_reply(connection, cookie, nullptr);
    const bool on = reply != nullptr && (reply->value & flag) != 0;
    std::free(reply);
    return on;
}

} // namespace platform
