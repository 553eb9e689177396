/*
 * Dwell clicking runs in two parts: Sosta keeps the target and timing on plain numbers, and
 * PuntamentoConSosta feeds it from an application-wide event filter. Each move on a window of the
 * child's goes through Muovi, which finds the enabled, visible button under the point and passes
 * Sosta its address and rectangle. Programma then arms a single-shot timer for the end of the fill
 * and a 40 ms redraw timer. When the timer fires, Avanza asks Sosta whether the time has come and,
 * if the same button is still there and usable, Premi sends it a click's press and release. The
 * Barra overlay draws the fill on the target's window.
 */
#include "input/puntamento.h"

#include "input/interruttore.h"
#include "toolkit/control.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace ingresso {

void Sosta::Muovi(qint64 t, QPoint dove, quintptr sotto, const QRect& rettangolo) {
    // The tolerance widens the rectangle of the button now filling, not of the one under the
    // pointer. With a tolerance of 10 and a 50×30 button at (100,100), a point at (155,120) still
    // counts as on it, even over a neighbour.
    if (bersaglio_ != 0 &&
        rettangolo_.adjusted(-tolleranza_, -tolleranza_, tolleranza_, tolleranza_).contains(dove)) {
        if (sotto == bersaglio_) {
            rettangolo_ = rettangolo; // the same button, perhaps moved
        }
        return; // still on it, or wandering within the tolerance
    }
    // Outside the widened rectangle the fill starts again from t over whatever button is under the
    // pointer, or stops over no button.
    bersaglio_ = sotto;
    rettangolo_ = rettangolo;
    if (sotto != 0) {
        da_ = t;
    } else {
        da_.reset();
    }
}

void Sosta::Esci() {
    bersaglio_ = 0;
    da_.reset();
}

std::optional<qint64> Sosta::Scadenza() const {
    if (!da_) {
        return std::nullopt;
    }
    return *da_ + sosta_;
}

quintptr Sosta::Scatta(qint64 t) {
    // For example, a 1500 ms dwell begun at 2000 fires from t = 3500; earlier, or with no fill
    // running, nothing is pressed.
    if (!da_ || t < *da_ + sosta_) {
        return 0;
    }
    if (ripeti_) {
        da_ = t; // fills again at once
    } else {
        // With da_ empty the fill stays off, and Muovi's early return keeps it off until the
        // pointer leaves the widened rectangle.
        da_.reset(); // until the pointer leaves it
    }
    return bersaglio_;
}

double Sosta::Riempimento(qint64 t) const {
    if (!da_ || sosta_ <= 0) {
        return 0;
    }
    // At 750 ms into a 1500 ms dwell this gives 0.5; a zero dwell shows no fill.
    return std::clamp(double(t - *da_) / sosta_, 0.0, 1.0);
}

namespace {

// The button under a point of a window, if it is one that dwells.
QAbstractButton* PulsanteSotto(QWidget* finestra, QPoint dove) {
    // The first button met going up from the deepest child decides: a disabled or hidden one gives
    // none, even inside an enclosing button.
    for (QWidget* w = finestra->childAt(dove); w != nullptr && w != finestra;
         w = w->parentWidget()) {
        if (qobject_cast<QMenuBar*>(w) != nullptr) {
            return nullptr; // the teacher's menus
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            return b->isEnabled() && b->isVisible() ? b : nullptr;
        }
    }
    return nullptr;
}

QString NomeDi(QAbstractButton* b) {
    if (auto* p = dynamic_cast<platform::ButtonWidget*>(b)) {
        return p->objectName();
    }
    return b->text().remove(u'&');
}

} // namespace

// The fill over the button, a bar rising from its bottom edge inside a frame, through to the
// clicks beneath.
class PuntamentoConSosta::Barra final : public QWidget {
public:
    explicit Barra(QWidget* finestra) : QWidget(finestra) {
        setObjectName(QStringLiteral("tabella_riempimento"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void Su(QAbstractButton* b, double quanto) {
        setGeometry(QRect(b->mapTo(parentWidget(), QPoint()), b->size()));
        quanto_ = quanto;
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // On a 100×40 button the bar is 10 px high, starts at y 26 and is up to 92 px wide when
        // full, with a 2 px white edge.
        const int alto = std::max(8, height() / 4);
        const QRect barra(4, height() - alto - 4, int((width() - 8) * quanto_), alto);
        p.fillRect(barra.adjusted(-2, -2, 2, 2), Qt::white);
        p.fillRect(barra, QColor(0, 0, 128));
        platform::DrawFocusFrame(p, rect(), 3, true, 0);
    }

private:
    double quanto_ = 0;
};

PuntamentoConSosta::PuntamentoConSosta(const ImpostazioniScansione& v)
    : sosta_(v.sostaPuntatore, v.tolleranza, v.ripetiSenzaUscire) {
    orologio_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PuntamentoConSosta::Avanza);
    disegno_.setInterval(40);
    connect(&disegno_, &QTimer::timeout, this, &PuntamentoConSosta::Disegna);
    // Without an application no events arrive, so only Avanza under a test clock drives the dwell.
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
}

PuntamentoConSosta::~PuntamentoConSosta() {
    delete riempimento_;
}

bool PuntamentoConSosta::eventFilter(QObject* receiver, QEvent* event) {
    // Filtering only window objects sees each event once per window, not again at each widget.
    // Returning false always leaves the event to its receiver, so clicks still work.
    if (!receiver->isWindowType()) {
        return false; // a window sees every move first
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto& m = static_cast<const QMouseEvent&>(*event);
        Muovi(FinestraDi(receiver), m.position().toPoint());
        break;
    }
    case QEvent::Enter: {
        // Into a window: where the pointer came in (Wayland tells a window no more than that
        // until the pointer moves again).
        const auto& e = static_cast<const QEnterEvent&>(*event);
        Muovi(FinestraDi(receiver), e.position().toPoint());
        break;
    }
    case QEvent::Leave:
    case QEvent::Hide:
        // Only leaving or hiding the window that holds the target clears it; a Leave from another
        // window leaves the fill running.
        if (bersaglio_ == nullptr || bersaglio_->window()->windowHandle() == receiver) {
            Esci();
        }
        break;
    default:
        break;
    }
    return false;
}

void PuntamentoConSosta::Muovi(QWidget* finestra, QPoint dove) {
    if (finestra == nullptr || !DelBambino(finestra)) {
        Esci();
        return;
    }
    if (bersaglio_ != nullptr && bersaglio_->window() != finestra) {
        Esci(); // another window: its own buttons
    }
    QAbstractButton* sotto = PulsanteSotto(finestra, dove);
    const QRect r =
        sotto != nullptr ? QRect(sotto->mapTo(finestra, QPoint()), sotto->size()) : QRect();
    sosta_.Muovi(Adesso(), dove, reinterpret_cast<quintptr>(sotto), r);
    // Within the tolerance Sosta keeps its old target, so bersaglio_ follows only when Sosta has
    // switched to the new button.
    if (sosta_.Bersaglio() != reinterpret_cast<quintptr>(bersaglio_.data())) {
        bersaglio_ = sotto;
    }
    Programma();
}

void PuntamentoConSosta::Esci() {
    sosta_.Esci();
    bersaglio_ = nullptr;
    Programma();
}

void PuntamentoConSosta::Avanza() {
    const quintptr premuto = sosta_.Scatta(Adesso());
    QPointer<QAbstractButton> b = bersaglio_;
    // With repetition, Scatta has already restarted the fill, so this arms the next dwell;
    // otherwise it stops both timers and hides the bar.
    Programma();
    // The address Sosta returned must match the live pointer, so a button deleted or replaced
    // during the fill is never pressed.
    if (premuto != 0 && b != nullptr && reinterpret_cast<quintptr>(b.data()) == premuto &&
        b->isEnabled() && b->isVisible() && DelBambino(b->window())) {
        Premi(b);
    }
}

void PuntamentoConSosta::Programma() {
    const std::optional<qint64> fine = sosta_.Scadenza();
    if (fine && !finto_) {
        timer_.start(int(std::max<qint64>(0, *fine - Adesso())));
        disegno_.start();
    } else {
        timer_.stop();
        disegno_.stop();
    }
    Disegna();
}

void PuntamentoConSosta::Disegna() {
    const double quanto = sosta_.Riempimento(Adesso());
    if (bersaglio_ == nullptr || quanto <= 0) {
        if (riempimento_ != nullptr) {
            riempimento_->hide();
        }
        return;
    }
    // The bar is a child of the target's window, so a target in another window needs a new bar
    // there.
    if (riempimento_ == nullptr || riempimento_->parentWidget() != bersaglio_->window()) {
        delete riempimento_;
        riempimento_ = new Barra(bersaglio_->window());
    }
    riempimento_->Su(bersaglio_, quanto);
}

// What a click's press does there: the focus, as a click gives it, then the press and release
// at the button's centre.
void PuntamentoConSosta::Premi(QAbstractButton* b) {
    premuti_ << NomeDi(b);
    if ((b->focusPolicy() & Qt::ClickFocus) != 0) {
        b->setFocus(Qt::MouseFocusReason);
    }
    const QPointF centro = QRectF(b->rect()).center();
    const QPointF globale = b->mapToGlobal(centro);
    // The press may delete the button, for example by closing its window, so the release goes only
    // to a button still alive.
    const QPointer<QAbstractButton> vivo(b);
    QMouseEvent giu(QEvent::MouseButtonPress, centro, globale, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(b, &giu);
    if (vivo != nullptr) {
        QMouseEvent su(QEvent::MouseButtonRelease, centro, globale, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(vivo, &su);
    }
}

} // namespace ingresso
