// The real program, as main.cpp starts it, with a reporter for the tests that drive it under
// Wine, where no accessibility bus reads it from outside: ten times a second the program's
// state goes into the file named by the first argument, one line per item:
//   finestra <title>            each visible window, the active one first
//   fuoco <name>                the focused control, as a screen reader names it
//   voce <role> <x> <y> <w> <h> <name>|<description>
//                               each visible item of the active window, screen coordinates
// The file is replaced whole each time, so that it is never read half written.
// Every key event and every window gaining the focus goes to the standard error, with the time
// and the keys the program holds down then, which the test prints when it fails.

#include "input/impostazioni.h"
#include "keyboard/keystrokes.h"
#include "shared/icona.h"
#include "start/programma.h"
#include "toolkit/form.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

QString Nome(QAccessibleInterface* a) {
    return a != nullptr ? a->text(QAccessible::Name).simplified() : QString();
}

void Voci(QAccessibleInterface* a, QTextStream& out, int profondita) {
    if (a == nullptr || profondita > 12 || a->state().invisible) {
        return;
    }
    const QRect r = a->rect();
    out << "voce " << int(a->role()) << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' '
        << r.height() << ' ' << Nome(a) << '|' << a->text(QAccessible::Description).simplified()
        << '\n';
    for (int i = 0; i < a->childCount(); ++i) {
        Voci(a->child(i), out, profondita + 1);
    }
}

void Scrivi(const QString& file) {
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        return;
    }
    QTextStream out(&f);
    QWidget* attiva = QApplication::activeWindow();
    if (attiva != nullptr) {
        out << "finestra " << attiva->windowTitle() << '\n';
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != attiva && !w->windowTitle().isEmpty()) {
            out << "finestra " << w->windowTitle() << '\n';
        }
    }
    if (QWidget* fuoco = QApplication::focusWidget()) {
        out << "fuoco " << Nome(QAccessible::queryAccessibleInterface(fuoco)) << '\n';
    }
    if (attiva != nullptr) {
        Voci(QAccessible::queryAccessibleInterface(attiva), out, 0);
    }
    out.flush();
    f.commit();
}

class Registro final : public QObject {
public:
    Registro() { orologio_.start(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(receiver);
        if (window == nullptr) {
            return false;
        }
        const QEvent::Type type = event->type();
        QString riga;
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            riga = QStringLiteral("tasto %1 %2 scan %3%4")
                       .arg(type == QEvent::KeyPress ? QStringLiteral("giù") : QStringLiteral("su"))
                       .arg(key->key(), 0, 16)
                       .arg(key->nativeScanCode(), 0, 16)
                       .arg(key->isAutoRepeat() ? QStringLiteral(" ripetuto") : QString());
        } else if (type == QEvent::FocusIn) {
            riga = QStringLiteral("fuoco alla finestra");
        } else {
            return false;
        }
        std::fprintf(stderr, "sonda %lld ms: %s, %s, tasti tenuti %d\n",
                     static_cast<long long>(orologio_.elapsed()), qUtf8Printable(riga),
                     qUtf8Printable(window->title()), platform::KeyStrokes::Current().Held());
        std::fflush(stderr);
        return false;
    }

private:
    QElapsedTimer orologio_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tabella"));
    platform::Form::SetProgramIcon(IconaProgramma());

    Programma programma;
    programma.ImpostaScansione(ingresso::ImpostazioniDelProgramma());
    programma.Avvia();

    Registro registro;
    app.installEventFilter(&registro);

    const QString file = QApplication::arguments().value(1);
    QTimer rapporto;
    QObject::connect(&rapporto, &QTimer::timeout, &app, [&file] { Scrivi(file); });
    if (!file.isEmpty()) {
        rapporto.start(100);
    }
    return QApplication::exec();
}
