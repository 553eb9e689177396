#pragma once

// The keyboard's backend on an X display.

#include <QtGlobal>
#include <optional>
#include <vector>

namespace platform {

// The keys the X server has down now, by keycode (the events' scan codes); no answer without
// an X display.
std::optional<std::vector<quint32>> X11KeysDown();

// Asks the X server, on the program's own connection, to send a held key's auto-repeat as
// presses only, without a release before each (XKB's detectable auto-repeat). True when the
// server agreed.
bool RequestDetectableAutoRepeat();

} // namespace platform
