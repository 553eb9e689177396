#pragma once

// Pointer dwell, for a child who moves the pointer (an eye tracker, a head mouse, a joystick, a
// touchpad) but cannot click: the button under the pointer fills over the dwell time and is
// pressed when full, as a click presses it. The pointer may wander off the button by the
// tolerance without the fill starting again (an eye or a head is never still); farther, the
// fill empties, and another button under the pointer starts its own. After a press the same
// button fills again only once the pointer has left it, or, if the teacher wants, after another
// dwell. Clicks work as ever; the teacher's windows and the menus do not dwell.

#include "input/impostazioni.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace ingresso {

// The logic alone, on the caller's clock (ms) and in the caller's pixels.
class Sosta final {
public:
    Sosta(int sosta, int tolleranza, bool ripetiSenzaUscire)
        : sosta_(sosta), tolleranza_(tolleranza), ripeti_(ripetiSenzaUscire) {}

    // The pointer at `dove`, at time t, over the button `sotto` (0 for none) that covers
    // `rettangolo`.
    void Muovi(qint64 t, QPoint dove, quintptr sotto, const QRect& rettangolo);
    // The pointer is over none of the windows that dwell.
    void Esci();
    // When the fill is full next; none while nothing fills.
    std::optional<qint64> Scadenza() const;
    // The time due has come: the button to press, or 0.
    quintptr Scatta(qint64 t);

    // The button filling (or resting after its press), and how full, 0 to 1.
    quintptr Bersaglio() const { return bersaglio_; }
    double Riempimento(qint64 t) const;

private:
    int sosta_;
    int tolleranza_;
    bool ripeti_;
    quintptr bersaglio_ = 0;
    QRect rettangolo_;
    std::optional<qint64> da_; // filling since
};

// Dwell on the program's windows: the pointer's moves are followed on every window of the
// child's, and the button pressed by a dwell gets the press of a click.
class PuntamentoConSosta final : public QObject {
public:
    explicit PuntamentoConSosta(const ImpostazioniScansione& impostazioni);
    ~PuntamentoConSosta() override;

    // For a test: time from this clock, and what is due done by Avanza (no timer).
    void UsaOrologio(std::function<qint64()> orologio) { finto_ = std::move(orologio); }
    void Avanza();
    // The buttons pressed by dwelling, their names in order, for a test.
    const QStringList& Premuti() const { return premuti_; }
    double Riempimento() const { return sosta_.Riempimento(Adesso()); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    qint64 Adesso() const { return finto_ ? finto_() : orologio_.elapsed(); }
    void Muovi(QWidget* finestra, QPoint dove);
    void Esci();
    void Programma();
    void Premi(QAbstractButton* pulsante);
    void Disegna();

    Sosta sosta_;
    QElapsedTimer orologio_;
    QTimer timer_;   // the fill's end
    QTimer disegno_; // redraws the fill while it grows
    QPointer<QAbstractButton> bersaglio_;
    class Barra;
    QPointer<Barra> riempimento_;
    std::function<qint64()> finto_;
    QStringList premuti_;
};

} // namespace ingresso
