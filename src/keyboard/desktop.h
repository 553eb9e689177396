#pragma once

// What the keyboard asks of the desktop the program runs on. Each desktop has a backend that
// answers (x11/, wayland/ and the xkb map they share on Linux; windows/), chosen when the
// program is built; the rest of the program asks here and nowhere else.

#include <QtGlobal>
#include <optional>
#include <vector>

class QKeyEvent;

namespace platform {

// The virtual-key code of the physical key of a stroke: Shift, Caps Lock, NumLock and the
// layout never change it.
int DesktopVirtualKey(const QKeyEvent& event);

// The keys the desktop has down now, by the record's key numbers (the events' scan codes);
// no answer when the desktop cannot be asked.
std::optional<std::vector<quint32>> DesktopKeysDown();

// Whether a held key's auto-repeats arrive as a release and a press with the same time, which
// the record must pair itself. Asked once, when the record is made: on X the program first
// asks the server to send repeats as presses only.
bool RepeatsComeInPairs();

} // namespace platform
