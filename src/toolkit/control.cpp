/*
 * Keeps one design row's state (geometry in twips, caption, colours, visibility, value, timer,
 * event handlers) and mirrors each change onto the widget or menu action attached after
 * construction. The builder makes a Control from a row, then calls Attach, which pushes the stored
 * state onto the Qt object. Setters after that update both the field and whichever of widget_ and
 * action_ exists. Input reaches the stored handlers through the Deliver methods, and only until
 * Detach marks the window gone.
 */
#include "toolkit/control.h"

#include "core/runtimeerror.h"
#include "core/twips.h"
#include "keyboard/keystrokes.h"

#include <QAbstractButton>
#include <QAction>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace platform {

// Copies every design field. A Timer kind also gets a QTimer owned by this object, but it is not
// started here: UpdateTimer starts it once it is enabled, has an interval and has a handler. The
// timeout lambda checks detached_ too, so a tick already queued after Detach does nothing.
Control::Control(const ControlDesign& design, QObject* owner)
    : QObject(owner), kind_(design.kind), dock_(design.dock), borderWidth_(design.borderWidth),
      left_(design.left), top_(design.top), width_(design.width), height_(design.height),
      name_(design.name), index_(design.index), tabIndex_(design.tabIndex), font_(design.font),
      caption_(design.caption), fore_(design.foreColour), back_(design.backColour),
      visible_(design.visible), enabled_(design.enabled), transparent_(design.transparent),
      border_(design.border), alignment_(design.alignment), shape_(design.shape),
      interval_(design.interval), accessibleName_(design.accessibleName),
      accessible_(design.accessible), readingOrder_(design.readingOrder) {
    if (kind_ == ControlKind::Timer) {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, [this] {
            if (tick_ && !detached_) {
                tick_();
            }
        });
    }
}

Control::~Control() = default;

QWidget* Control::Widget() const {
    return widget_.data();
}
QAction* Control::Action() const {
    return action_.data();
}

// The object name is the design name, or name(index) for a member of a control array: "Label1"
// with index 2 becomes "Label1(2)". An index below zero means the control is not in an array.
void Control::Attach(QWidget* widget) {
    widget_ = widget;
    widget->setObjectName(index_ < 0 ? name_ : name_ + u'(' + QString::number(index_) + u')');
    widget->setAccessibleName(AccessibleName());
    widget->setEnabled(enabled_);
    widget->setVisible(visible_);
    ApplyGeometry();
}

// A menu entry takes the plain name, without index, and a trigger calls the click handler when one
// is set.
void Control::Attach(QAction* action) {
    action_ = action;
    action->setObjectName(name_);
    action->setEnabled(enabled_);
    action->setVisible(visible_);
    connect(action, &QAction::triggered, this, [this] {
        if (click_) {
            click_();
        }
    });
}

// Throws for a control kind without geometry, and for a negative width or height. A negative left
// or top is allowed. All values are in twips and are converted in ApplyGeometry.
void Control::Move(double left, double top, double width, double height) {
    if (!HasGeometry()) {
        throw RuntimeError("il controllo non ha una posizione");
    }
    if (width < 0 || height < 0) {
        throw RuntimeError("dimensione negativa"); // a size below zero is refused
    }
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyGeometry();
}

// A line keeps its end points in the four geometry fields.
void Control::SetX1(double v) {
    left_ = v;
    ApplyGeometry();
}

void Control::SetY1(double v) {
    top_ = v;
    ApplyGeometry();
}

// For a line, width_ and height_ hold the second end point, not a size.
void Control::SetX2(double v) {
    width_ = v;
    ApplyGeometry();
}

void Control::SetY2(double v) {
    height_ = v;
    ApplyGeometry();
}

void Control::ApplyGeometry() {
    if (batch_) {
        moved_ = true; // applied once, when the batch ends
        return;
    }
    QWidget* w = widget_.data();
    if (w == nullptr) {
        return;
    }
    // Example, in pixels: from (10,40) to (30,20) with a border of 1 gives a margin of 1, a box at
    // (9,19), and a size of 20+2+1 = 23 by 23. The +1 keeps both end pixels inside.
    if (kind_ == ControlKind::Line) {
        // The widget covers the line's bounding box, with room for the pen.
        const int margin = std::max(1, borderWidth_);
        const int x1 = TwipsToPixels(left_), y1 = TwipsToPixels(top_);
        const int x2 = TwipsToPixels(width_), y2 = TwipsToPixels(height_);
        const int x = std::min(x1, x2) - margin, y = std::min(y1, y2) - margin;
        const QRect box(x, y, std::abs(x2 - x1) + 2 * margin + 1,
                        std::abs(y2 - y1) + 2 * margin + 1);
        // Setting the same geometry again would not repaint. A line flipped to the other diagonal
        // of the same box therefore needs an explicit update.
        if (box == w->geometry()) {
            w->update(); // the same box, another diagonal
        } else {
            w->setGeometry(box);
        }
        return;
    }
    int x = TwipsToPixels(left_), y = TwipsToPixels(top_);
    int wide = std::max(0, TwipsToPixels(width_)), high = std::max(0, TwipsToPixels(height_));
    // Docking writes left_, top_ and height_ back from the container, so later reads give the
    // docked place. width_ keeps its designed value. Any dock other than Left goes to the right
    // edge: in a 400-pixel container, a 100-pixel-wide control lands at x = 300.
    if (dock_ != Dock::None && w->parentWidget() != nullptr) {
        // Docked to an edge of the container: full height, at the left or right edge.
        const QWidget* box = w->parentWidget();
        y = 0;
        high = box->height();
        x = dock_ == Dock::Left ? 0 : box->width() - wide;
        left_ = PixelsToTwips(x);
        top_ = 0;
        height_ = PixelsToTwips(high);
    }
    w->setGeometry(x, y, wide, high);
}

void Control::Repaint() {
    if (widget_) {
        widget_->update();
    }
}

// An unchanged caption returns at once, with no repaint and no change callback. Only button
// widgets take the text directly; other widgets are repainted.
void Control::SetCaption(const QString& text) {
    if (text == caption_) {
        return;
    }
    caption_ = text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) {
        button->setText(text);
    }
    if (widget_) {
        widget_->setAccessibleName(AccessibleName()); // announces the change
    }
    if (action_) {
        action_->setText(text);
    }
    Repaint();
    if (change_) {
        change_();
    }
}

void Control::SetBackColor(colour::Value v) {
    back_ = v;
    Repaint();
}

void Control::SetForeColor(colour::Value v) {
    fore_ = v;
    Repaint();
}

void Control::SetVisible(bool on) {
    visible_ = on;
    if (widget_) {
        widget_->setVisible(on);
    }
    if (action_) {
        action_->setVisible(on);
    }
}

void Control::SetEnabled(bool on) {
    enabled_ = on;
    if (widget_) {
        widget_->setEnabled(on);
    }
    if (action_) {
        action_->setEnabled(on);
    }
    UpdateTimer();
}

// Setting an already-held value returns early. Turning an option button on turns off every option
// or command button under the same parent widget and owner. The recursion stops because false
// never visits siblings.
void Control::SetValue(bool on) {
    if (value_ == on) {
        return;
    }
    value_ = on;
    if (on && kind_ == ControlKind::OptionButton && widget_ && parent() != nullptr) {
        // Option buttons of one container exclude each other.
        for (QObject* object : parent()->children()) {
            auto* other = dynamic_cast<Control*>(object);
            if (other != nullptr && other != this && other->widget_ &&
                other->widget_->parentWidget() == widget_->parentWidget() &&
                (other->kind_ == ControlKind::OptionButton ||
                 other->kind_ == ControlKind::CommandButton)) {
                other->SetValue(false);
            }
        }
    }
    Repaint();
}

void Control::SetInterval(int ms) {
    interval_ = ms;
    UpdateTimer();
}

void Control::OnTimer(std::function<void()> handler) {
    tick_ = std::move(handler);
    UpdateTimer();
}

void Control::OnMouseDown(std::function<void(const MouseArgs&)> handler) {
    mouseDown_ = std::move(handler);
}

void Control::OnMouseUp(std::function<void(const MouseArgs&)> handler) {
    mouseUp_ = std::move(handler);
}

// A timer runs only while it is enabled, has an interval and has something to do: a timer
// whose ticks would do nothing never wakes the program up.
void Control::UpdateTimer() {
    if (timer_ == nullptr) {
        return;
    }
    const bool run = enabled_ && interval_ > 0 && tick_;
    if (run) {
        // QTimer::start restarts the countdown, so the timer is restarted only when it is stopped
        // or its interval changed.
        if (!timer_->isActive() || timer_->interval() != interval_) {
            timer_->start(interval_);
        }
    } else {
        timer_->stop();
    }
}

bool Control::TimerRunning() const {
    return timer_ != nullptr && timer_->isActive();
}

// An explicit accessible name wins. Otherwise a padded or multi-line caption is split into lines,
// and each line is trimmed: "  Yes \r\nNo" becomes "Yes\nNo".
QString Control::AccessibleName() const {
    if (!accessibleName_.isEmpty()) {
        return accessibleName_;
    }
    // One line per line of the caption, without the spaces that only pad it on the screen.
    const bool padded =
        !caption_.isEmpty() && (caption_.front().isSpace() || caption_.back().isSpace());
    if (!padded && !caption_.contains(u'\r') && !caption_.contains(u'\n')) {
        return caption_; // a typed answer, a button: as it is
    }
    QString name = caption_;
    name.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    name.replace(u'\r', u'\n');
    QStringList lines = name.split(u'\n');
    for (QString& line : lines) {
        line = line.trimmed();
    }
    return lines.join(u'\n');
}

void Control::SetAccessibleName(const QString& text) {
    accessibleName_ = text;
    // Compares against the resolved name: setting an empty text falls back to the caption-derived
    // name. An equal name is not set again, so nothing is announced twice.
    if (widget_ && widget_->accessibleName() != AccessibleName()) {
        widget_->setAccessibleName(AccessibleName()); // announces the change
    }
}

void Control::SetAccessibleDescription(const QString& text) {
    if (widget_ && widget_->accessibleDescription() != text) {
        widget_->setAccessibleDescription(text); // announces the change
    }
}

// Lines, shapes and timers are never presented. The design's accessible flag can hide any other
// control.
bool Control::Presented() const {
    return accessible_ && kind_ != ControlKind::Line && kind_ != ControlKind::Shape &&
           kind_ != ControlKind::Timer;
}

// The raised callback is whatever OnRaised stored; the builder passes AnnounceStacking. Without a
// widget, nothing happens.
void Control::ZOrder() {
    if (widget_) {
        widget_->raise();
        if (raised_) {
            raised_(widget_);
        }
    }
}

// Returns false without trying when there is no widget, or it takes no focus, is hidden or is
// disabled. Otherwise it reports whether the window's focus widget really is this one afterwards.
bool Control::SetFocus() {
    QWidget* w = widget_.data();
    if (w == nullptr || w->focusPolicy() == Qt::NoFocus || !w->isVisible() || !w->isEnabled()) {
        return false;
    }
    w->setFocus(Qt::OtherFocusReason);
    return w->window()->focusWidget() == w;
}

bool Control::HasFocus() const {
    const QWidget* w = widget_.data();
    return w != nullptr && w->window()->focusWidget() == w;
}

// The window is gone: its timer stops at once, and nothing more is delivered to its handlers
// (which would otherwise load the window again by referring to it).
void Control::Detach() {
    detached_ = true;
    if (timer_ != nullptr) {
        timer_->stop();
    }
}

// Every Deliver method follows one rule: the handler runs only when it is set and the control is
// not detached.
void Control::DeliverClick() {
    if (click_ && !detached_) {
        click_();
    }
}

void Control::DeliverMouseDown(const MouseArgs& args) {
    if (mouseDown_ && !detached_) {
        mouseDown_(args);
    }
}

void Control::DeliverMouseUp(const MouseArgs& args) {
    if (mouseUp_ && !detached_) {
        mouseUp_(args);
    }
}

void Control::DeliverFocus(bool gained) {
    const auto& handler = gained ? gotFocus_ : lostFocus_;
    if (handler && !detached_) {
        handler();
    }
}

void Control::DeliverKeyDown(KeyArgs& args) {
    if (keyDown_ && !detached_) {
        keyDown_(args);
    }
}

// The character code is passed by reference, so the handler can rewrite it for the caller.
void Control::DeliverKeyPress(int& ascii, const KeyArgs& key) {
    if (keyPress_ && !detached_) {
        keyPress_(ascii, key);
    }
}

void Control::DeliverKeyUp(const KeyArgs& args) {
    if (keyUp_ && !detached_) {
        keyUp_(args);
    }
}

// True when the stroke's origin is a Control with the same parent and the same name. The index is
// not compared, so any member of the same control array matches. A missing origin gives false.
bool BeganIn(const KeyStroke& stroke, const Control& control) {
    const auto* o = dynamic_cast<const Control*>(stroke.origin.data());
    return o != nullptr && o->parent() == control.parent() && o->Name() == control.Name();
}

} // namespace platform
