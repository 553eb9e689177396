#pragma once

// Strokes of the keyboard's keys: a stroke lasts from a key's first press to its real release.
// The program tells a held key's auto-repeats from new strokes itself, for all its windows at
// once, instead of trusting the desktop's guess; and each stroke remembers the button where it
// went down and what its press locked there, so that its release frees it wherever the focus
// has gone in the meantime.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QKeyEvent;

namespace platform {

// One key held down.
struct KeyStroke {
    // The button where the key went down (a control of the toolkit); null when it went down on
    // anything else (a menu, a message) or when that button's window has been unloaded since.
    QPointer<QObject> origin;
    // Frees what the first press locked; run once, at the real release.
    std::function<void()> onRelease;
};

// What a key event is to the program: its stroke, and whether it is an auto-repeat of a key
// already down (for a press) or the release of a repeat (for a release). A release that is not
// a repeat ends the stroke.
struct StrokeEvent {
    KeyStroke* stroke = nullptr;
    bool repeat = false;
};

// Follows every key event that reaches one of the application's windows while it exists. The
// latest one alive is the one the buttons ask: the program owns one, and windows built without
// the program share one that lives as long as the application.
class KeyStrokes final : public QObject {
public:
    KeyStrokes();
    ~KeyStrokes() override;
    KeyStrokes(const KeyStrokes&) = delete;
    KeyStrokes& operator=(const KeyStrokes&) = delete;

    static KeyStrokes& Current();

    // The key event being delivered now, as it was recorded when it reached its window. An
    // event that reached no window first (sent straight to a widget) has no stroke, and is a
    // repeat if it says so itself.
    StrokeEvent Classify(const QKeyEvent& event) const;
    // Records a key event that reaches a window: a press of a key already down is a repeat, a
    // release ends its key's stroke unless it is the release of a repeat.
    StrokeEvent Record(const QKeyEvent& event);
    // The keys down now.
    int Held() const { return static_cast<int>(down_.size()); }

    // The keys the desktop has down now, by the record's key numbers (the physical key); none
    // when the desktop cannot be asked.
    using KeysDown = std::function<std::optional<std::vector<quint32>>()>;
    void SetKeysDown(KeysDown keysDown) { keysDown_ = std::move(keysDown); }
    // Brings the record back in line with the keyboard after the program may have missed a
    // release (the key went up while another program had the keyboard): every stroke whose key
    // the desktop no longer has down ends, freeing what it locked. A key still down keeps its
    // stroke, so its repeats stay repeats. Run when the application becomes active and when one
    // of its windows gains the keyboard focus.
    void Reconcile();

    // On X without detectable auto-repeat, a release and a press of the same key with the same
    // server time are one auto-repeat: the press goes on the released stroke.
    void SetPairReleases(bool on) { pairReleases_ = on; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct Released {
        std::unique_ptr<KeyStroke> stroke;
        quint64 timestamp = 0;
    };
    static quint32 KeyOf(const QKeyEvent& event);
    void End(std::unordered_map<quint32, std::unique_ptr<KeyStroke>>::iterator down,
             quint64 timestamp);

    std::unordered_map<quint32, std::unique_ptr<KeyStroke>> down_;
    std::unordered_map<quint32, Released> released_;
    bool pairReleases_ = false;
    KeysDown keysDown_;
    // The event last recorded: the window hands that same event on to the focused widget.
    const QKeyEvent* last_ = nullptr;
    StrokeEvent lastResult_;
    KeyStrokes* previous_ = nullptr;
};

} // namespace platform
