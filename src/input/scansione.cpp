#include "input/scansione.h"

#include <algorithm>

namespace ingresso {

Scansione::Scansione(ModoScansione modo, const TempiScansione& tempi, Bersaglio& bersaglio)
    : modo_(modo), tempi_(tempi), bersaglio_(bersaglio) {
}

void Scansione::Ricomincia(qint64 t) {
    passi_ = 0;
    riposa_ = false;
    if (modo_ == ModoScansione::Automatica) {
        dovuto_ = t + tempi_.pausaPrimo + tempi_.scansione;
    } else {
        dovuto_.reset(); // step scanning waits for the first press
    }
}

void Scansione::Giu(qint64 t) {
    if (giu_) {
        return; // held: one stroke counts once
    }
    giu_ = true;
    giuDa_ = t;
    contato_ = false;
    ignorato_ = ultimoContato_ && t - *ultimoContato_ < tempi_.ignoraRipetizioni;
    if (!ignorato_ && tempi_.tenuta <= 0) {
        contato_ = true;
        Conta(t);
    }
}

void Scansione::Su(qint64) {
    giu_ = false; // a press let go before its hold time does not count
}

bool Scansione::TenutaInCorso() const {
    return giu_ && !contato_ && !ignorato_ && tempi_.tenuta > 0;
}

double Scansione::Tenuta(qint64 t) const {
    if (!TenutaInCorso()) {
        return 0;
    }
    return std::clamp(static_cast<double>(t - giuDa_) / tempi_.tenuta, 0.0, 1.0);
}

std::optional<qint64> Scansione::Scadenza() const {
    std::optional<qint64> prossima = dovuto_;
    if (TenutaInCorso()) {
        const qint64 tenuta = giuDa_ + tempi_.tenuta;
        prossima = prossima ? std::min(*prossima, tenuta) : tenuta;
    }
    return prossima;
}

void Scansione::Scatta(qint64 t) {
    if (TenutaInCorso() && t >= giuDa_ + tempi_.tenuta) {
        contato_ = true;
        Conta(t);
    }
    if (!dovuto_ || t < *dovuto_) {
        return;
    }
    if (modo_ == ModoScansione::Passo) {
        // No press for the dwell time: the highlighted button is chosen. The scan starts
        // again first: what the confirmation opens may start it again in its turn.
        Ricomincia(t);
        bersaglio_.Conferma();
        return;
    }
    bersaglio_.Passo();
    ++passi_;
    if (tempi_.giri > 0 && passi_ >= tempi_.giri * std::max(1, bersaglio_.Pulsanti())) {
        riposa_ = true;
        dovuto_.reset();
        return;
    }
    // The cadence keeps to its own times; after a late step it starts again from now.
    const qint64 prossimo = *dovuto_ + tempi_.scansione;
    dovuto_ = prossimo > t ? prossimo : t + tempi_.scansione;
}

void Scansione::Conta(qint64 t) {
    ultimoContato_ = t;
    if (modo_ == ModoScansione::Passo) {
        bersaglio_.Passo();
        dovuto_ = t + tempi_.sosta;
        return;
    }
    if (riposa_) {
        // A resting scan wakes up, on the button where it rested.
        riposa_ = false;
        passi_ = 0;
        dovuto_ = t + tempi_.scansione;
        return;
    }
    Ricomincia(t);
    bersaglio_.Conferma();
}

} // namespace ingresso
