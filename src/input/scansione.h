#pragma once

// Scanning with one switch. In automatic scanning the program itself makes the scanning step
// that Space makes, every scan time, and a press of the switch confirms the highlighted button
// as Enter does. In step scanning each press of the switch makes one step, and the highlighted
// button is confirmed when no press comes for the dwell time. In inverse scanning the highlight
// stays still until the switch goes down, moves every scan time while it is held, and the
// button highlighted when it is let go is confirmed. Manual scanning (Space and Enter) is the
// program's own input layer and does not pass through here.
//
// Scanning by groups goes through the screen's groups first (a row of the keypad, a column of
// commands), the whole group highlighted: choosing a group enters it, and the scan goes through
// its buttons; choosing there confirms the button. A group with one switched-on button is
// confirmed as soon as it is chosen; a whole round through a group with nothing chosen goes
// back to the groups, on the same group.
//
// The timing is logic alone: every event comes with its time in milliseconds, and the caller
// asks when the next one is due (Scadenza) and calls Scatta then. A test drives it with a
// clock of its own; the program with a timer.

#include <QtGlobal>
#include <optional>

namespace ingresso {

enum class ModoScansione {
    Manuale,    // Space moves, Enter confirms
    Automatica, // the program moves, the switch confirms
    Passo,      // the switch moves, a pause confirms
    Inversa,    // the program moves while the switch is held, letting it go confirms
    Puntamento, // no scanning: the pointer resting on a button presses it (pointer dwell)
};

// The teacher's timings, in milliseconds.
struct TempiScansione {
    int scansione = 1500;        // automatic: how long each button stays highlighted
    int pausaPrimo = 1000;       // automatic: added on the first button of a new group
    int giri = 4;                // automatic: rounds without a press before resting; 0 never
    int tenuta = 0;              // the switch counts once held this long; 0 on the press
    int ignoraRipetizioni = 300; // presses this soon after a counted one are ignored
    int sosta = 2000;            // step scanning: no press this long confirms
};

// What the scan moves through: the highlighted button and its group.
class Bersaglio {
public:
    virtual ~Bersaglio() = default;
    // One scanning step, as Space makes it on the highlighted button.
    virtual void Passo() = 0;
    // Confirms the highlighted button, as Enter does.
    virtual void Conferma() = 0;
    // The buttons one round passes: the group's switched-on buttons.
    virtual int Pulsanti() const = 0;

    // The groups, for scanning by groups: how many the screen has now (with fewer than two the
    // buttons are scanned one at a time); the next group highlighted; the highlighted group
    // entered, its first switched-on button highlighted, giving how many it has switched on;
    // and back to the groups, on the group of the highlighted button.
    virtual int Gruppi() const { return 0; }
    virtual void PassoGruppo() {}
    virtual int EntraGruppo() { return 0; }
    virtual void EsciGruppo() {}
};

class Scansione final {
public:
    Scansione(ModoScansione modo, const TempiScansione& tempi, Bersaglio& bersaglio,
              bool perGruppi = false);

    // The switch goes down, or up, at time t. A switch held down counts once.
    void Giu(qint64 t);
    void Su(qint64 t);
    // The stroke of the switch ends with no release to come (the keyboard went to another
    // program while it was held): it chooses nothing.
    void Interrompi(qint64 t);
    // A new group at time t (after a confirmation, a new panel or a new window): the scan
    // starts again from the highlighted button, with the pause on the first button.
    void Ricomincia(qint64 t);
    // The time due has come (t at or after Scadenza).
    void Scatta(qint64 t);
    // When Scatta is due next; none while nothing is (step scanning waiting for a press, an
    // automatic scan resting).
    std::optional<qint64> Scadenza() const;

    ModoScansione Modo() const { return modo_; }
    // Scanning by groups, and on the groups now (not inside one).
    bool PerGruppi() const { return perGruppi_; }
    bool SuiGruppi() const { return suiGruppi_; }
    // An automatic scan that has made its rounds without a press rests on the highlighted
    // button; a press then only wakes it.
    bool Riposa() const { return riposa_; }
    // How much of the hold time the switch held now has done, 0 to 1; 0 when no press waits
    // for its hold.
    double Tenuta(qint64 t) const;

private:
    void Conta(qint64 t);
    bool TenutaInCorso() const;
    // One step: to the next group, or to the next button of the group entered (after a whole
    // round of it, back to the groups).
    void Avanti();
    // The highlighted one chosen: a group is entered (a group of one confirmed), a button
    // confirmed. True when a group was entered.
    bool Scegli(qint64 t);
    // The buttons or groups that one round passes.
    int Giro() const;

    ModoScansione modo_;
    TempiScansione tempi_;
    Bersaglio& bersaglio_;
    bool perGruppi_;
    bool suiGruppi_ = false;       // scanning the groups, not the buttons of one
    std::optional<qint64> dovuto_; // the next step, or the dwell's confirmation
    int passi_ = 0;                // steps since the last press, new group or group entered
    bool riposa_ = false;
    bool giu_ = false;      // the switch is down
    qint64 giuDa_ = 0;      // since when
    bool contato_ = false;  // this stroke of the switch has counted
    bool ignorato_ = false; // this stroke came too soon after the last counted one
    std::optional<qint64> ultimoContato_;
};

} // namespace ingresso
