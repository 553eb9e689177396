/*
 * Turns presses of two learned switches into Space and Enter for the child's windows. An
 * application-wide event filter looks at key and mouse-button events sent to windows and maps the
 * key's virtual-key code, or the button's code, through TastoPer. On a match it sends a new key
 * event in place of the original, which is then swallowed. The inoltro_ flag is raised around each
 * sending, so the filter lets its own event pass untouched.
 */
#include "input/duesensori.h"

#include "input/interruttore.h"
#include "keyboard/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ingresso {

int CodiceDelPulsante(Qt::MouseButton pulsante) {
    switch (pulsante) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    case Qt::BackButton:
        return 5;
    case Qt::ForwardButton:
        return 6;
    default:
        return 0;
    }
}

DueSensori::DueSensori(int avanza, int sceglie) : avanza_(avanza), sceglie_(sceglie) {
    // Without an application object there is nothing to filter, and the object then does nothing.
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
}

int DueSensori::TastoPer(int codice) const {
    // Code 0 comes from an unmapped mouse button. Because it maps to nothing here, an unlearned
    // avanza_ or sceglie_ of 0 never matches it.
    if (codice == 0) {
        return 0;
    }
    if (codice == avanza_) {
        return Qt::Key_Space;
    }
    return codice == sceglie_ ? Qt::Key_Return : 0;
}

bool DueSensori::eventFilter(QObject* receiver, QEvent* event) {
    if (inoltro_ || !receiver->isWindowType()) {
        return false;
    }
    const QEvent::Type tipo = event->type();
    switch (tipo) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& k = static_cast<const QKeyEvent&>(*event);
        const int tasto = TastoPer(platform::VirtualKey(k));
        // The event passes through in three cases: the code is no switch, the switch already is
        // Space or Enter itself, or DelBambino rejects the receiver's window.
        if (tasto == 0 || tasto == k.key() || !DelBambino(FinestraDi(receiver))) {
            return false;
        }
        Invia(static_cast<QWindow*>(receiver), tasto, tipo == QEvent::KeyPress, k.isAutoRepeat());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto& m = static_cast<const QMouseEvent&>(*event);
        const int tasto = TastoPer(CodiceDelPulsante(m.button()));
        if (tasto == 0 || !DelBambino(FinestraDi(receiver))) {
            return false;
        }
        // The keys go where the keyboard's would: the window with the focus.
        QWindow* fuoco = QGuiApplication::focusWindow();
        // A press or a double-click is sent as a press, and only a release is sent as a release.
        // Mouse events never count as auto-repeat.
        Invia(fuoco != nullptr ? fuoco : static_cast<QWindow*>(receiver), tasto,
              tipo != QEvent::MouseButtonRelease, false);
        return true;
    }
    default:
        return false;
    }
}

// The physical key is left out, so that the key is read as the one it stands for; its strokes
// are still told apart from the real Space's and Enter's by the record of keys.
void DueSensori::Invia(QWindow* finestra, int tasto, bool giu, bool ripetuto) {
    const QString testo = tasto == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent e(giu ? QEvent::KeyPress : QEvent::KeyRelease, tasto, Qt::NoModifier, testo,
                ripetuto);
    // sendEvent delivers at once, so the flag covers exactly the forwarded event's trip back
    // through this filter.
    inoltro_ = true;
    QCoreApplication::sendEvent(finestra, &e);
    inoltro_ = false;
}

} // namespace ingresso
