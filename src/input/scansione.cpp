#include "input/scansione.h"

#include <algorithm>

namespace ingresso {

Scansione::Scansione(ModoScansione modo, const TempiScansione& tempi, Bersaglio& bersaglio,
                     bool perGruppi)
    : modo_(modo), tempi_(tempi), bersaglio_(bersaglio), perGruppi_(perGruppi) {
}

void Scansione::Ricomincia(qint64 t) {
    passi_ = 0;
    riposa_ = false;
    suiGruppi_ = perGruppi_ && bersaglio_.Gruppi() > 1;
    if (suiGruppi_) {
        bersaglio_.EsciGruppo(); // the highlight on the group of the focused button
    }
    if (modo_ == ModoScansione::Automatica) {
        dovuto_ = t + tempi_.pausaPrimo + tempi_.scansione;
    } else {
        // Step scanning waits for the first press; inverse scanning for the switch held.
        dovuto_.reset();
    }
}

int Scansione::Giro() const {
    return std::max(1, suiGruppi_ ? bersaglio_.Gruppi() : bersaglio_.Pulsanti());
}

void Scansione::Avanti() {
    if (suiGruppi_) {
        bersaglio_.PassoGruppo();
        ++passi_;
        return;
    }
    bersaglio_.Passo();
    ++passi_;
    if (perGruppi_ && passi_ >= Giro() && bersaglio_.Gruppi() > 1) {
        // A whole round of the group and nothing chosen: back to the groups.
        bersaglio_.EsciGruppo();
        suiGruppi_ = true;
        passi_ = 0;
    }
}

bool Scansione::Scegli(qint64 t) {
    if (suiGruppi_ && bersaglio_.EntraGruppo() > 1) {
        suiGruppi_ = false;
        passi_ = 0;
        riposa_ = false;
        return true;
    }
    // A button, or a group of one: confirmed. The scan starts again first: what the
    // confirmation opens may start it again in its turn.
    Ricomincia(t);
    bersaglio_.Conferma();
    return false;
}

void Scansione::Giu(qint64 t) {
    if (giu_) {
        return; // held: one stroke counts once
    }
    giu_ = true;
    giuDa_ = t;
    contato_ = false;
    ignorato_ = ultimoContato_ && t - *ultimoContato_ < tempi_.ignoraRipetizioni;
    if (modo_ == ModoScansione::Inversa) {
        if (!ignorato_) {
            dovuto_ = t + tempi_.scansione; // the highlight moves while the switch is held
        }
        return;
    }
    if (!ignorato_ && tempi_.tenuta <= 0) {
        contato_ = true;
        Conta(t);
    }
}

void Scansione::Su(qint64 t) {
    // A press let go before its hold time does not count.
    const bool valido = giu_ && !ignorato_ && t - giuDa_ >= tempi_.tenuta;
    giu_ = false;
    if (modo_ == ModoScansione::Inversa) {
        dovuto_.reset();
        if (valido) {
            ultimoContato_ = t;
            Scegli(t);
        }
    }
}

void Scansione::Interrompi(qint64) {
    giu_ = false;
    if (modo_ == ModoScansione::Inversa) {
        dovuto_.reset();
    }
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
        if (modo_ != ModoScansione::Inversa) { // there the release counts
            Conta(t);
        }
    }
    if (!dovuto_ || t < *dovuto_) {
        return;
    }
    if (modo_ == ModoScansione::Passo) {
        // No press for the dwell time: the highlighted one is chosen. A group entered keeps
        // the dwell going on its first button, which the child has just chosen to reach.
        if (Scegli(t)) {
            dovuto_ = t + tempi_.sosta;
        }
        return;
    }
    Avanti();
    // Rounds are counted on the groups, or on the buttons when there are none: a round
    // inside a group goes back to the groups first.
    if (modo_ == ModoScansione::Automatica && tempi_.giri > 0 && passi_ >= tempi_.giri * Giro()) {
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
        Avanti();
        dovuto_ = t + tempi_.sosta;
        return;
    }
    if (riposa_) {
        // A resting scan wakes up, on the button or group where it rested.
        riposa_ = false;
        passi_ = 0;
        dovuto_ = t + tempi_.scansione;
        return;
    }
    if (Scegli(t)) {
        // Into the group: its first button, with the pause on it.
        dovuto_ = t + tempi_.pausaPrimo + tempi_.scansione;
    }
}

} // namespace ingresso
