// The keyboard map of a Wayland session. The compositor hands each keyboard of each client its
// map as xkb text; Qt keeps its own to itself. So the program opens a connection of its own to
// the compositor, asks for the seat's keyboard and keeps the map it is sent (again whenever the
// keyboard or its layouts change). Only the map is wanted from that keyboard: the program's
// windows are on Qt's connection, so this one never has the focus and is sent no keys.

#include "keyboard/xkb/keymap.h"

#include <QGuiApplication>
#include <QObject>
#include <QSocketNotifier>
#include <cstring>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace platform {

namespace {

class WaylandMap final : public QObject {
public:
    explicit WaylandMap(QObject* parent) : QObject(parent), display_(wl_display_connect(nullptr)) {
        if (display_ == nullptr) {
            return;
        }
        registry_ = wl_display_get_registry(display_);
        wl_registry_add_listener(registry_, &kRegistry, this);
        // The seat is announced in answer to the first round, its keyboard and map in answer
        // to the second (the keyboard is asked for when the seat says it has one).
        wl_display_roundtrip(display_);
        wl_display_roundtrip(display_);
        notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    }
    ~WaylandMap() override {
        if (keyboard_ != nullptr) {
            wl_keyboard_destroy(keyboard_);
        }
        if (seat_ != nullptr) {
            wl_seat_destroy(seat_);
        }
        if (registry_ != nullptr) {
            wl_registry_destroy(registry_);
        }
        if (display_ != nullptr) {
            wl_display_disconnect(display_);
        }
    }

    const KeyboardMap* Map() {
        // A new map may have come just before the key that asks (a layout switch) and not be
        // read yet: the socket's notifier runs only when the event loop gets to it.
        Read();
        return map_.get();
    }

private:
    // Whatever the compositor has sent so far, without waiting for more.
    void Read() {
        if (display_ == nullptr) {
            return;
        }
        while (wl_display_prepare_read(display_) != 0) {
            wl_display_dispatch_pending(display_);
        }
        wl_display_flush(display_);
        pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
        if (poll(&ready, 1, 0) > 0) {
            wl_display_read_events(display_);
        } else {
            wl_display_cancel_read(display_);
        }
        wl_display_dispatch_pending(display_);
    }

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* self = static_cast<WaylandMap*>(data);
        if (self->seat_ == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
            self->seat_ = static_cast<wl_seat*>(
                wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
            wl_seat_add_listener(self->seat_, &kSeat, self);
        }
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

    static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
        auto* self = static_cast<WaylandMap*>(data);
        const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
        if (hasKeyboard && self->keyboard_ == nullptr) {
            self->keyboard_ = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(self->keyboard_, &kKeyboard, self);
        } else if (!hasKeyboard && self->keyboard_ != nullptr) {
            wl_keyboard_destroy(self->keyboard_);
            self->keyboard_ = nullptr;
        }
    }
    static void SeatName(void*, wl_seat*, const char*) {}

    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                       std::uint32_t size) {
        auto* self = static_cast<WaylandMap*>(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
            void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (text != MAP_FAILED) {
                // The text ends with a NUL within `size`; a map without one is refused.
                const auto* chars = static_cast<const char*>(text);
                if (std::memchr(chars, '\0', size) != nullptr) {
                    if (auto map = KeyboardMap::FromText(chars)) {
                        self->map_ = std::move(map);
                    }
                }
                munmap(text, size);
            }
        }
        close(fd);
    }
    static void Enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
    static void Leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
    static void Key(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {}
    static void Modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t) {}
    static void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

    static constexpr wl_registry_listener kRegistry{Global, GlobalRemove};
    static constexpr wl_seat_listener kSeat{Capabilities, SeatName};
    static constexpr wl_keyboard_listener kKeyboard{Keymap, Enter,     Leave,
                                                    Key,    Modifiers, RepeatInfo};

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::unique_ptr<KeyboardMap> map_;
};

} // namespace

const KeyboardMap* WaylandKeyboardMap() {
    if (qGuiApp == nullptr || !QGuiApplication::platformName().startsWith(u"wayland")) {
        return nullptr;
    }
    return ApplicationReader<WaylandMap>("platform::WaylandMap").Map();
}

} // namespace platform
