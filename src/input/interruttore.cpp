#include "input/interruttore.h"

#include "input/voce.h"
#include "keyboard/keys.h"
#include "keyboard/keystrokes.h"
#include "toolkit/control.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface_p.h>

namespace ingresso {

namespace {

const char* const kNonScansionare = "tabella_non_scansionare";
const char* const kCornice = "tabella_cornice";
const char* const kTenuta = "tabella_tenuta";

// The key's identity, as the record of held keys has it.
quint32 TastoDi(const QKeyEvent& e) {
    return e.nativeScanCode() != 0 ? e.nativeScanCode()
                                   : 0x80000000u | static_cast<quint32>(e.key());
}

platform::ButtonWidget* BottoneDelProgramma(QWidget* w) {
    return dynamic_cast<platform::ButtonWidget*>(w);
}

// An option button of an array: Space steps through its array.
bool DiSchiera(QWidget* w) {
    platform::ButtonWidget* b = BottoneDelProgramma(w);
    return b != nullptr && b->Owner().Kind() != platform::ControlKind::CommandButton;
}

// The buttons a step can reach in the window of this one, in the focus order.
std::vector<QAbstractButton*> PulsantiDellaFinestra(QWidget* w) {
    std::vector<QAbstractButton*> pulsanti;
    QWidget* finestra = w->window();
    QWidget* c = w;
    do {
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (b != nullptr && b->window() == finestra && b->isVisible() && b->isEnabled() &&
            (b->focusPolicy() & Qt::TabFocus) != 0) {
            pulsanti.push_back(b);
        }
        c = c->nextInFocusChain();
    } while (c != nullptr && c != w);
    return pulsanti;
}

// The window of the program that a window of the desktop shows.
QWidget* FinestraDi(QObject* finestra) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == finestra) {
            return w;
        }
    }
    return nullptr;
}

// A window that a waiting one (modal) blocks.
bool Dietro(QWindow* attesa, QWindow* finestra) {
    return attesa != nullptr && finestra != nullptr && finestra != attesa &&
           !attesa->isAncestorOf(finestra);
}

// A key the program's own way would send: to the widget, as its key press and release.
void Invia(QWidget* w, Qt::Key tasto, const QString& testo, QEvent::Type tipo) {
    QKeyEvent e(tipo, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// While a window of the program waits for an answer (a message, the author window), Qt drops
// the clicks and keys on every other window before any filter sees them. A switch that clicks
// clicks wherever the pointer rests, often over the window behind; and a desktop may still send
// the keys to the window behind for a moment after the waiting one opened (seen on Wayland with
// the machine busy). Those clicks and keys are taken here, before Qt drops them, and count as
// the switch's in the waiting window.
class InterruttoreUnico::ClicDietroUnaFinestra final : public QWindowSystemEventHandler {
public:
    explicit ClicDietroUnaFinestra(InterruttoreUnico& interruttore) : i_(interruttore) {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~ClicDietroUnaFinestra() override {
        QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    }
    ClicDietroUnaFinestra(const ClicDietroUnaFinestra&) = delete;
    ClicDietroUnaFinestra& operator=(const ClicDietroUnaFinestra&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* e) override {
        QWindow* attesa = QGuiApplication::modalWindow();
        if (e->type == QWindowSystemInterfacePrivate::Mouse) {
            auto* m = static_cast<QWindowSystemInterfacePrivate::MouseEvent*>(e);
            const bool bottone = m->buttonType == QEvent::MouseButtonPress ||
                                 m->buttonType == QEvent::MouseButtonDblClick ||
                                 m->buttonType == QEvent::MouseButtonRelease;
            if (bottone && Dietro(attesa, m->window) &&
                i_.Mouse(FinestraDi(attesa), nullptr,
                         m->buttonType != QEvent::MouseButtonRelease)) {
                return true;
            }
        } else if (e->type == QWindowSystemInterfacePrivate::Key) {
            auto* k = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(e);
            if (Dietro(attesa, k->window)) {
                const QKeyEvent tasto(k->keyType, k->key, k->modifiers, k->nativeScanCode,
                                      k->nativeVirtualKey, k->nativeModifiers, k->unicode,
                                      k->repeat, k->repeatCount);
                if (i_.Tasto(FinestraDi(attesa), tasto)) {
                    return true;
                }
            }
        }
        return QWindowSystemEventHandler::sendEvent(e);
    }

private:
    InterruttoreUnico& i_;
};

void NonScansionare(QWidget& finestra) {
    finestra.setProperty(kNonScansionare, true);
}

InterruttoreUnico::InterruttoreUnico(const ImpostazioniScansione& impostazioni)
    : impostazioni_(impostazioni), scansione_(impostazioni.modo, impostazioni.tempi, *this) {
    orologio_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &InterruttoreUnico::Scatto);
    avanzamento_.setInterval(40);
    connect(&avanzamento_, &QTimer::timeout, this, [this] { Segna(segnato_); });
    if (qApp != nullptr && impostazioni_.modo != ModoScansione::Manuale) {
        qApp->installEventFilter(this);
        clicDietro_ = std::make_unique<ClicDietroUnaFinestra>(*this);
        connect(qApp, &QApplication::focusChanged, this, &InterruttoreUnico::FuocoCambiato);
        FuocoCambiato(nullptr, QApplication::focusWidget());
    }
}

InterruttoreUnico::~InterruttoreUnico() {
    if (segnato_ != nullptr) {
        segnato_->setProperty(kCornice, QVariant());
        segnato_->setProperty(kTenuta, QVariant());
        segnato_->update();
    }
}

// The program's windows and messages are scanned; the teacher's windows, and whatever they
// open, are not, nor is anything while a menu is open.
bool InterruttoreUnico::DaScansionare(QWidget* finestra) const {
    if (finestra == nullptr || QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    for (QWidget* w = finestra; w != nullptr; w = w->parentWidget()) {
        if (w->property(kNonScansionare).toBool()) {
            return false;
        }
    }
    return true;
}

bool InterruttoreUnico::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if (tipo == QEvent::ApplicationStateChange) {
        if (giu_ && static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                        Qt::ApplicationActive) {
            // Its release will go to another program: the stroke ends here, choosing nothing.
            giu_ = false;
            scansione_.Interrompi(Adesso());
            Programma();
        }
        return false;
    }
    if (!receiver->isWindowType()) {
        return false; // a window sees every key and click first: they are taken there
    }
    switch (tipo) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return Tasto(FinestraDi(receiver), static_cast<const QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto& m = static_cast<const QMouseEvent&>(*event);
        // Where in its window (a desktop may keep where windows are to itself).
        QWidget* finestra = FinestraDi(receiver);
        QWidget* sotto = finestra != nullptr ? finestra->childAt(m.position().toPoint()) : nullptr;
        return Mouse(finestra, sotto, tipo != QEvent::MouseButtonRelease);
    }
    default:
        return false;
    }
}

// Taken (true) when the key is over the program's scanned windows: the switch's, or nothing.
bool InterruttoreUnico::Tasto(QWidget* finestra, const QKeyEvent& k) {
    if (!DaScansionare(finestra)) {
        return false;
    }
    // The record of held keys is kept as when the windows take the keys.
    const platform::StrokeEvent colpo = platform::KeyStrokes::Current().Record(k);
    const bool interruttore = impostazioni_.interruttore == Interruttore::Qualsiasi ||
                              (impostazioni_.interruttore == Interruttore::TastoImparato &&
                               platform::VirtualKey(k) == impostazioni_.tasto);
    if (interruttore && !colpo.repeat) {
        if (k.type() == QEvent::KeyPress && !giu_) {
            tastoGiu_ = TastoDi(k);
            Giu();
        } else if (k.type() == QEvent::KeyRelease && giu_ && TastoDi(k) == tastoGiu_) {
            Su();
        }
    }
    return true;
}

// Taken (true) when the click is the switch's or must do nothing: over the program's scanned
// windows but on the menu bar, which stays the teacher's.
bool InterruttoreUnico::Mouse(QWidget* finestra, QWidget* sotto, bool premuto) {
    if (!DaScansionare(finestra) || qobject_cast<QMenuBar*>(sotto) != nullptr) {
        return false; // the teacher's menus, and whatever is not the program's
    }
    if (impostazioni_.interruttore != Interruttore::TastoImparato) {
        if (premuto && !giu_) {
            tastoGiu_ = 0;
            Giu();
        } else if (!premuto && giu_ && tastoGiu_ == 0) {
            Su();
        }
    }
    return true;
}

void InterruttoreUnico::Giu() {
    giu_ = true;
    scansione_.Giu(Adesso());
    Programma();
}

void InterruttoreUnico::Su() {
    giu_ = false;
    scansione_.Su(Adesso());
    Programma();
}

void InterruttoreUnico::Scatto() {
    const std::optional<qint64> dovuto = scansione_.Scadenza();
    const qint64 adesso = Adesso();
    if (dovuto && suScatto_) {
        suScatto_(*dovuto, adesso);
    }
    scansione_.Scatta(adesso);
    Programma();
}

void InterruttoreUnico::Avanza() {
    while (scansione_.Scadenza() && *scansione_.Scadenza() <= Adesso()) {
        scansione_.Scatta(*scansione_.Scadenza());
    }
    Programma();
}

void InterruttoreUnico::Programma() {
    const std::optional<qint64> prossima = scansione_.Scadenza();
    if (prossima && !finto_) {
        timer_.start(static_cast<int>(std::max<qint64>(0, *prossima - Adesso())));
    } else {
        timer_.stop();
    }
    const bool tenendo =
        scansione_.Tenuta(Adesso()) > 0 || (giu_ && impostazioni_.tempi.tenuta > 0);
    if (tenendo && !avanzamento_.isActive()) {
        avanzamento_.start();
    } else if (!tenendo && avanzamento_.isActive()) {
        avanzamento_.stop();
    }
    Segna(segnato_);
}

// The focus moved: onto a button of another group (a new panel, a new window, another array),
// the scan starts again there, with the pause on the first button.
void InterruttoreUnico::FuocoCambiato(QWidget*, QWidget* ora) {
    if (segnato_ != nullptr && segnato_ != ora) {
        segnato_->setProperty(kCornice, QVariant());
        segnato_->setProperty(kTenuta, QVariant());
        segnato_->update();
    }
    if (ora != segnato_) {
        Annuncia(ora);
    }
    segnato_ = ora;
    QString gruppo;
    if (ora != nullptr) {
        gruppo = QString::number(reinterpret_cast<quintptr>(ora->window()), 16);
        if (DiSchiera(ora)) {
            const platform::Control& c = BottoneDelProgramma(ora)->Owner();
            gruppo += u'/' + QString::number(reinterpret_cast<quintptr>(c.parent()), 16) + u'/' +
                      c.Name();
        }
    }
    if (gruppo != gruppo_) {
        gruppo_ = gruppo;
        scansione_.Ricomincia(Adesso());
    }
    Programma();
}

void InterruttoreUnico::Segna(QWidget* pulsante) {
    if (pulsante == nullptr) {
        return;
    }
    pulsante->setProperty(kCornice, impostazioni_.cornice);
    const double tenuta = scansione_.Tenuta(Adesso());
    pulsante->setProperty(kTenuta, tenuta > 0 ? QVariant(tenuta) : QVariant());
    pulsante->update();
}

// The name a screen reader would read: the button's own, or its caption.
void InterruttoreUnico::Annuncia(QWidget* pulsante) {
    if (!impostazioni_.voce || pulsante == nullptr || !DaScansionare(pulsante->window())) {
        return;
    }
    QString nome;
    if (platform::ButtonWidget* b = BottoneDelProgramma(pulsante)) {
        nome = b->Owner().AccessibleName();
    } else if (auto* a = qobject_cast<QAbstractButton*>(pulsante)) {
        nome = a->text().remove(u'&');
    }
    if (nome.isEmpty()) {
        return;
    }
    if (voce_ == nullptr) {
        voce_ = new Voce(this);
    }
    voce_->Di(nome);
}

void InterruttoreUnico::Passo() {
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr || !DaScansionare(w->window())) {
        return;
    }
    fatto_ += u'P';
    if (impostazioni_.ticchettio) {
        QApplication::beep();
    }
    if (DiSchiera(w)) {
        // The scanning step of the array, as Space makes it; its key up goes where the focus
        // went, as a real one would.
        Invia(w, Qt::Key_Space, QStringLiteral(" "), QEvent::KeyPress);
        QWidget* dopo = QApplication::focusWidget();
        Invia(dopo != nullptr ? dopo : w, Qt::Key_Space, QStringLiteral(" "), QEvent::KeyRelease);
    } else {
        const std::vector<QAbstractButton*> pulsanti = PulsantiDellaFinestra(w);
        if (pulsanti.size() > 1) {
            pulsanti[1]->setFocus(Qt::TabFocusReason); // the next one after this
        }
    }
}

void InterruttoreUnico::Conferma() {
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr || !DaScansionare(w->window())) {
        return;
    }
    fatto_ += u'C';
    if (BottoneDelProgramma(w) != nullptr) {
        // What Enter does there (a window opened by it may wait before this returns). Its key
        // up goes where the focus went, as a real one would; and, as a real key's release
        // frees the array where it went down, the chosen button's array is freed too, wherever
        // the focus went: else its guard would swallow the next confirmation there.
        const QPointer<QWidget> scelto(w);
        Invia(w, Qt::Key_Return, QStringLiteral("\r"), QEvent::KeyPress);
        QWidget* dopo = QApplication::focusWidget();
        if (dopo != nullptr) {
            Invia(dopo, Qt::Key_Return, QStringLiteral("\r"), QEvent::KeyRelease);
        }
        if (scelto != nullptr && scelto != dopo) {
            Invia(scelto, Qt::Key_Return, QStringLiteral("\r"), QEvent::KeyRelease);
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->click();
    }
    // Back from what the confirmation opened, if anything: from the button with the focus.
    FuocoCambiato(nullptr, QApplication::focusWidget());
}

int InterruttoreUnico::Pulsanti() const {
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr) {
        return 1;
    }
    if (DiSchiera(w)) {
        const platform::Control& c = BottoneDelProgramma(w)->Owner();
        int accesi = 0;
        for (QAbstractButton* b : w->window()->findChildren<QAbstractButton*>()) {
            platform::ButtonWidget* p = BottoneDelProgramma(b);
            if (p != nullptr && p->Owner().Name() == c.Name() &&
                p->Owner().parent() == c.parent() && p->Owner().Enabled()) {
                ++accesi;
            }
        }
        return std::max(1, accesi);
    }
    return std::max<int>(1, static_cast<int>(PulsantiDellaFinestra(w).size()));
}

} // namespace ingresso
