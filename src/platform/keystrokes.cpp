#include "platform/keystrokes.h"

#include "platform/control.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

// xcb's XKB header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

namespace platform {

namespace {
KeyStrokes* current = nullptr; // the latest record alive
} // namespace

bool KeyStroke::BeganIn(const Control& control) const {
    const Control* o = origin.data();
    return o != nullptr && o->parent() == control.parent() && o->Name() == control.Name();
}

// Where a held key's repeats come from decides whether they are repeats at all, so the record
// is made where every key of the program arrives first: at its windows, before any widget.
//
// On X a held key makes the server send auto-repeats. Qt's X platform marks a release as an
// auto-repeat only if the press that follows it with the same server time is already in its
// queue; on a busy machine it often is not yet, and the repeat then looks like a real release
// and a new stroke. So the program asks the server for detectable auto-repeat: a held key then
// sends presses only, and the one release comes when the key really goes up. Qt marks those
// repeated presses as new ones; the record knows better, since the key is still down. Should a
// server refuse, the record pairs a release with a press of the same key at the same server
// time instead: that press continues the stroke.
//
// Under Wayland the program's own toolkit makes the repeats, and marks them reliably; a press of
// a key already down is a repeat there too.
KeyStrokes::KeyStrokes() : previous_(current) {
    current = this;
    if (qGuiApp != nullptr) {
        qGuiApp->installEventFilter(this);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            pairReleases_ = !RequestDetectableAutoRepeat();
        }
    }
}

KeyStrokes::~KeyStrokes() {
    if (current == this) {
        current = previous_;
    }
}

KeyStrokes& KeyStrokes::Current() {
    if (current == nullptr) {
        auto* shared = new KeyStrokes; // becomes current
        shared->setParent(qGuiApp);
    }
    return *current;
}

quint32 KeyStrokes::KeyOf(const QKeyEvent& event) {
    // The physical key where the platform names it; otherwise the key Qt reports, which is the
    // same for the press and the release of a test's stroke.
    return event.nativeScanCode() != 0 ? event.nativeScanCode()
                                       : 0x80000000u | static_cast<quint32>(event.key());
}

bool KeyStrokes::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWindowType()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        lastResult_ = Record(*key);
        last_ = key;
    }
    return false;
}

StrokeEvent KeyStrokes::Classify(const QKeyEvent& event) const {
    if (&event == last_) {
        return lastResult_;
    }
    return {nullptr, event.isAutoRepeat()};
}

StrokeEvent KeyStrokes::Record(const QKeyEvent& event) {
    const quint32 key = KeyOf(event);
    if (event.type() == QEvent::KeyPress) {
        if (auto it = down_.find(key); it != down_.end()) {
            return {it->second.get(), true}; // held: the key has not gone up since
        }
        if (auto it = released_.find(key); it != released_.end()) {
            const bool pair = pairReleases_ && event.timestamp() != 0 &&
                              event.timestamp() == it->second.timestamp;
            std::unique_ptr<KeyStroke> stroke = std::move(it->second.stroke);
            released_.erase(it);
            if (pair) {
                KeyStroke* s = stroke.get();
                down_[key] = std::move(stroke);
                return {s, true};
            }
        }
        // A new stroke. A press the desktop marks as a repeat of a key that went down before
        // the program saw it (in another program, or before a window of this one had the
        // focus) is a repeat all the same, of a stroke that began nowhere here.
        auto stroke = std::make_unique<KeyStroke>();
        KeyStroke* s = stroke.get();
        down_[key] = std::move(stroke);
        return {s, event.isAutoRepeat()};
    }
    if (event.isAutoRepeat()) {
        auto it = down_.find(key);
        return {it != down_.end() ? it->second.get() : nullptr, true};
    }
    auto it = down_.find(key);
    if (it == down_.end()) {
        return {nullptr, false}; // went down before the program saw it
    }
    Released& released = released_[key];
    released.stroke = std::move(it->second);
    released.timestamp = event.timestamp();
    down_.erase(it);
    if (auto free = std::move(released.stroke->onRelease)) {
        released.stroke->onRelease = nullptr;
        free();
    }
    return {released.stroke.get(), false};
}

bool RequestDetectableAutoRepeat() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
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
    free(reply);
    return on;
}

} // namespace platform
