#pragma once

// What several tests read of a window's controls, as strings that name what they hold: a
// failing comparison then shows which button was on or had the focus.

#include "toolkit/form.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QWidget>

// A control by the name its widget carries: the design's name, then the index in an array
// ("Option1(11)", "fraAiuto").
inline QString NomeDi(const platform::Control& c) {
    return c.Index() < 0 ? c.Name() : c.Name() + u'(' + QString::number(c.Index()) + u')';
}

// The control that has the focus in the window, by the same name; "" when none has.
inline QString FuocoIn(const platform::Form& f) {
    const QWidget* w = f.Window() != nullptr ? f.Window()->focusWidget() : nullptr;
    return w != nullptr ? w->objectName() : QString();
}

// The controls of an array that are in the given state, by index, as one string.
inline QString Quali(platform::Form& f, QStringView nome, int conta,
                     bool (platform::Control::*stato)() const) {
    QStringList quali;
    for (int i = 0; i < conta; ++i) {
        if ((f.Ctl(nome, i).*stato)()) {
            quali << QString::number(i);
        }
    }
    return quali.join(u' ');
}

// The switched-on buttons of an array: "0 1 2 3 4 5 6 7 8 9 10 11".
inline QString Accesi(platform::Form& f, QStringView nome, int conta) {
    return Quali(f, nome, conta, &platform::Control::Enabled);
}

// The buttons of an array drawn pressed (their Value set).
inline QString Premuti(platform::Form& f, QStringView nome, int conta) {
    return Quali(f, nome, conta, &platform::Control::Value);
}
