#pragma once

// What assistive technology (a screen reader, a switch tool) reads of a window: labels as text,
// buttons that press as Enter does, containers whose children come in reading order, and
// nothing of what is covered (the panels behind the one in front) or only drawn (lines,
// shapes, a reference mark).

class QString;
class QWidget;

namespace platform {

// Set on a window's client area, so that it too presents its controls in reading order.
inline constexpr char kClientProperty[] = "platform.clientArea";

// Set on a window that is a dialogue (read, then closed).
inline constexpr char kDialogProperty[] = "platform.dialog";

// Set on the widget through which a window announces what happened (a notification).
inline constexpr char kNotificationProperty[] = "platform.notification";

// Makes the windows' controls speak through our own accessible interfaces. Idempotent.
void InstallAccessibility();

// True when the widget, or a container it lies in, is wholly covered by a container above it.
bool CoveredForAssistiveTechnology(const QWidget* widget);

// A container was brought to the front: tells assistive technology which of its siblings now
// show and which are hidden behind.
void AnnounceStacking(QWidget* raised);

// Tells assistive technology what just happened in the window of this client area (a
// notification that a screen reader speaks at once); nothing is shown on the screen.
void Announce(QWidget* client, const QString& text);

} // namespace platform
