#include "keyboard/keystrokes.h"

#include "keyboard/desktop.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {
KeyStrokes* current = nullptr; // the latest record alive
} // namespace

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
//
// On Windows a held key repeats as key-down messages marked as repeats, with no key-up between
// them: the record needs no pairing there either.
KeyStrokes::KeyStrokes() : keysDown_(DesktopKeysDown), previous_(current) {
    current = this;
    if (qGuiApp != nullptr) {
        qGuiApp->installEventFilter(this);
        pairReleases_ = RepeatsComeInPairs();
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
    } else if ((type == QEvent::FocusIn && receiver->isWindowType()) ||
               (type == QEvent::ApplicationStateChange &&
                static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() ==
                    Qt::ApplicationActive)) {
        // While the keyboard was elsewhere a key may have gone up without the program hearing.
        Reconcile();
    }
    return false;
}

void KeyStrokes::Reconcile() {
    const std::optional<std::vector<quint32>> keys = keysDown_ ? keysDown_() : std::nullopt;
    if (!keys) {
        return;
    }
    for (auto it = down_.begin(); it != down_.end();) {
        // A key a test or an assistive tool sent has no physical key to ask about.
        const bool physical = (it->first & 0x80000000u) == 0;
        const bool stillDown = std::find(keys->begin(), keys->end(), it->first) != keys->end();
        auto next = std::next(it);
        if (physical && !stillDown) {
            End(it, 0); // no time: no press continues it
        }
        it = next;
    }
}

void KeyStrokes::End(std::unordered_map<quint32, std::unique_ptr<KeyStroke>>::iterator down,
                     quint64 timestamp) {
    const quint32 key = down->first;
    Released& released = released_[key];
    released.stroke = std::move(down->second);
    released.timestamp = timestamp;
    down_.erase(down);
    if (auto free = std::move(released.stroke->onRelease)) {
        released.stroke->onRelease = nullptr;
        free();
    }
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
    End(it, event.timestamp());
    return {released_[key].stroke.get(), false};
}

} // namespace platform
