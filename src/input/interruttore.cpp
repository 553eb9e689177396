#include "input/interruttore.h"

#include "input/gruppi.h"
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
#include <QPainter>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface_p.h>
#include <algorithm>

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

// The frame around a highlighted group, over the window: drawn on the outer edge of the group's
// buttons, as a button's own frame is, and through to the clicks beneath.
class InterruttoreUnico::CorniceGruppo final : public QWidget {
public:
    explicit CorniceGruppo(QWidget* finestra) : QWidget(finestra) {
        setObjectName(QStringLiteral("tabella_cornice_gruppo")); // found again by it
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    // Round these buttons; the group's name is the frame's, for assistive tools.
    void Attorno(const std::vector<QAbstractButton*>& pulsanti, const QString& nome, int spessore,
                 double tenuta) {
        setAccessibleName(nome);
        if (!std::equal(pulsanti.begin(), pulsanti.end(), pulsanti_.begin(), pulsanti_.end())) {
            for (QAbstractButton* b : pulsanti_) {
                if (b != nullptr) {
                    b->removeEventFilter(this);
                }
            }
            pulsanti_.assign(pulsanti.begin(), pulsanti.end());
            for (QAbstractButton* b : pulsanti) {
                b->installEventFilter(this); // the window laid out again: the frame follows
            }
        }
        spessore_ = spessore;
        tenuta_ = tenuta;
        Metti();
        raise();
        show();
        update();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            Metti();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        platform::DrawFocusFrame(p, rect(), spessore_, true, tenuta_);
    }

private:
    void Metti() {
        QRect r;
        for (QAbstractButton* b : pulsanti_) {
            if (b != nullptr) {
                r |= QRect(b->mapTo(parentWidget(), QPoint()), b->size());
            }
        }
        setGeometry(r);
    }

    std::vector<QPointer<QAbstractButton>> pulsanti_;
    int spessore_ = 6;
    double tenuta_ = 0;
};

void NonScansionare(QWidget& finestra) {
    finestra.setProperty(kNonScansionare, true);
}

QWidget* FinestraDi(QObject* finestra) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == finestra) {
            return w;
        }
    }
    return nullptr;
}

// The program's windows and messages are the child's; the teacher's windows, and whatever they
// open, are not, nor is anything while a menu is open.
bool DelBambino(const QWidget* finestra) {
    if (finestra == nullptr || QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    for (const QWidget* w = finestra; w != nullptr; w = w->parentWidget()) {
        if (w->property(kNonScansionare).toBool()) {
            return false;
        }
    }
    return true;
}

InterruttoreUnico::InterruttoreUnico(const ImpostazioniScansione& impostazioni)
    : impostazioni_(impostazioni),
      scansione_(impostazioni.modo, impostazioni.tempi, *this, impostazioni.gruppi) {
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
    for (const QPointer<CorniceGruppo>& c : cornici_) {
        delete c;
    }
    if (segnato_ != nullptr) {
        segnato_->setProperty(kCornice, QVariant());
        segnato_->setProperty(kTenuta, QVariant());
        segnato_->update();
    }
}

bool InterruttoreUnico::DaScansionare(QWidget* finestra) const {
    return DelBambino(finestra);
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

// The focus moved: onto a button of another group (a new panel, a new window, another array;
// scanning by groups, another screen), the scan starts again there, with the pause on the first
// button.
void InterruttoreUnico::FuocoCambiato(QWidget* prima, QWidget* ora) {
    const bool nuovo = ora != segnato_;
    if (segnato_ != nullptr && nuovo) {
        segnato_->setProperty(kCornice, QVariant());
        segnato_->setProperty(kTenuta, QVariant());
        segnato_->update();
    }
    segnato_ = ora;
    QString gruppo;
    if (ora != nullptr) {
        gruppo = QString::number(reinterpret_cast<quintptr>(ora->window()), 16);
        if (scansione_.PerGruppi() && GruppiDelloSchermo(ora).size() > 1) {
            gruppo += QStringLiteral("/gruppi");
        } else if (DiSchiera(ora)) {
            const platform::Control& c = BottoneDelProgramma(ora)->Owner();
            gruppo += u'/' + QString::number(reinterpret_cast<quintptr>(c.parent()), 16) + u'/' +
                      c.Name();
        }
    }
    bool ricominciato = false;
    if (gruppo != gruppo_) {
        gruppo_ = gruppo;
        scansione_.Ricomincia(Adesso()); // on the groups, it says the group
        ricominciato = true;
    }
    if (nuovo && !muovendo_) {
        if (!scansione_.SuiGruppi()) {
            Annuncia(ora);
        } else if (!ricominciato) {
            // The focus went to another group by what the child chose: it is highlighted.
            const std::vector<GruppoAcceso> gruppi = GruppiDelloSchermo(ora);
            const int i = GruppoDi(gruppi, ora);
            if (i >= 0 && GruppoDi(gruppi, prima) != i) {
                Di(QString::fromUtf16(gruppi[i].gruppo->nome));
            }
        }
    }
    Programma();
}

void InterruttoreUnico::Segna(QWidget* pulsante) {
    SegnaGruppo();
    if (pulsante == nullptr) {
        return;
    }
    const double tenuta = scansione_.Tenuta(Adesso());
    if (scansione_.SuiGruppi()) {
        pulsante->setProperty(kCornice, QVariant()); // the group's frame instead
        pulsante->setProperty(kTenuta, QVariant());
    } else {
        pulsante->setProperty(kCornice, impostazioni_.cornice);
        pulsante->setProperty(kTenuta, tenuta > 0 ? QVariant(tenuta) : QVariant());
    }
    pulsante->update();
}

void InterruttoreUnico::SegnaGruppo() {
    QWidget* w = segnato_;
    std::vector<GruppoAcceso> gruppi;
    int i = -1;
    if (scansione_.SuiGruppi() && w != nullptr && DaScansionare(w->window())) {
        gruppi = GruppiDelloSchermo(w);
        i = GruppoDi(gruppi, w);
    }
    if (i < 0) {
        if (corniceGruppo_ != nullptr) {
            corniceGruppo_->hide();
        }
        return;
    }
    if (corniceGruppo_ == nullptr || corniceGruppo_->parentWidget() != w->window()) {
        // One frame a window, kept while the window lasts: hidden when its window has none.
        if (corniceGruppo_ != nullptr) {
            corniceGruppo_->hide();
        }
        corniceGruppo_ = static_cast<CorniceGruppo*>(w->window()->findChild<QWidget*>(
            QStringLiteral("tabella_cornice_gruppo"), Qt::FindDirectChildrenOnly));
        if (corniceGruppo_ == nullptr) {
            corniceGruppo_ = new CorniceGruppo(w->window());
            cornici_.emplace_back(corniceGruppo_);
        }
    }
    corniceGruppo_->Attorno(gruppi[i].pulsanti, QString::fromUtf16(gruppi[i].gruppo->nome),
                            impostazioni_.cornice, scansione_.Tenuta(Adesso()));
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
    Di(nome);
}

void InterruttoreUnico::Di(const QString& nome) {
    if (!impostazioni_.voce || nome.isEmpty()) {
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
    if (InUnGruppo()) {
        // The next switched-on button of the group, wrapping round.
        const std::vector<GruppoAcceso> gruppi = GruppiDelloSchermo(w);
        const auto& pulsanti = gruppi[std::max(0, GruppoDi(gruppi, w))].pulsanti;
        const auto qui = std::find(pulsanti.begin(), pulsanti.end(), w);
        const auto dopo =
            qui == pulsanti.end() || qui + 1 == pulsanti.end() ? pulsanti.begin() : qui + 1;
        (*dopo)->setFocus(Qt::TabFocusReason);
    } else if (DiSchiera(w)) {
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
    if (InUnGruppo()) {
        const std::vector<GruppoAcceso> gruppi = GruppiDelloSchermo(w);
        const int i = GruppoDi(gruppi, w);
        return i >= 0 ? int(gruppi[i].pulsanti.size()) : 1;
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

bool InterruttoreUnico::InUnGruppo() const {
    return scansione_.PerGruppi() && !scansione_.SuiGruppi() && Gruppi() > 1;
}

int InterruttoreUnico::Gruppi() const {
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr || !DaScansionare(w->window())) {
        return 0;
    }
    return int(GruppiDelloSchermo(w).size());
}

// To the next group's first switched-on button: the frame goes round that group.
void InterruttoreUnico::PassoGruppo() {
    QWidget* w = QApplication::focusWidget();
    const std::vector<GruppoAcceso> gruppi = GruppiDelloSchermo(w);
    if (gruppi.size() < 2 || !DaScansionare(w->window())) {
        return;
    }
    fatto_ += u'G';
    if (impostazioni_.ticchettio) {
        QApplication::beep();
    }
    const std::size_t prossimo = std::size_t(GruppoDi(gruppi, w) + 1) % gruppi.size();
    muovendo_ = true;
    gruppi[prossimo].pulsanti.front()->setFocus(Qt::TabFocusReason);
    muovendo_ = false;
    Di(QString::fromUtf16(gruppi[prossimo].gruppo->nome));
}

int InterruttoreUnico::EntraGruppo() {
    QWidget* w = QApplication::focusWidget();
    const std::vector<GruppoAcceso> gruppi = GruppiDelloSchermo(w);
    const int i = GruppoDi(gruppi, w);
    if (i < 0) {
        return 0;
    }
    fatto_ += u'E';
    QAbstractButton* primo = gruppi[i].pulsanti.front();
    muovendo_ = true;
    primo->setFocus(Qt::TabFocusReason);
    muovendo_ = false;
    const int accesi = int(gruppi[i].pulsanti.size());
    if (accesi > 1) {
        Annuncia(primo);
    }
    return accesi;
}

// Back on the groups, on the highlighted button's: its frame, and its name.
void InterruttoreUnico::EsciGruppo() {
    QWidget* w = QApplication::focusWidget();
    const std::vector<GruppoAcceso> gruppi = GruppiDelloSchermo(w);
    const int i = GruppoDi(gruppi, w);
    if (i >= 0) {
        Di(QString::fromUtf16(gruppi[i].gruppo->nome));
    }
}

} // namespace ingresso
