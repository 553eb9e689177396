#include "input/pulsantiera.h"

#include "core/runtimeerror.h"
#include "core/tavolozza.h"
#include "keyboard/keystrokes.h"
#include "toolkit/form.h"

namespace ingresso {

using platform::Control;
using platform::KeyArgs;

Pulsantiera::Pulsantiera(Schieramento schieramento) : s_(std::move(schieramento)) {
}

// The window may outlive the array (it is closed after its variables are gone): its buttons
// then no longer call into it.
Pulsantiera::~Pulsantiera() {
    for (const QPointer<Control>& c : pulsanti_) {
        if (c != nullptr) {
            c->OnGotFocus({});
            c->OnLostFocus({});
            c->OnKeyPress({});
            c->OnKeyDown({});
            c->OnKeyUp({});
            c->OnMouseDown({});
            c->OnMouseUp({});
            c->OnClick({});
        }
    }
}

void Pulsantiera::Collega(platform::Form& finestra, Comando comando, Speciale speciale) {
    finestra_ = &finestra;
    comando_ = std::move(comando);
    speciale_ = std::move(speciale);
    // The buttons of this load, found once.
    pulsanti_.clear();
    for (int i = 0; i < s_.conta; ++i) {
        pulsanti_.push_back(&finestra.Ctl(s_.nome, i));
    }
    for (int i = 0; i < s_.conta; ++i) {
        Control& c = Pulsante(i);
        c.OnGotFocus([this, i] { GotFocus(i); });
        c.OnLostFocus([this, i] { LostFocus(i); });
        c.OnKeyPress(
            [this, i](int& carattere, const KeyArgs& tasto) { KeyPress(i, carattere, tasto); });
        c.OnKeyDown([this, i](KeyArgs& tasto) { KeyDown(i, tasto); });
        c.OnKeyUp([this, i](const KeyArgs&) { KeyUp(i); });
        c.OnMouseDown([this, i](const platform::MouseArgs&) { MouseDown(i); });
        c.OnMouseUp([this, i](const platform::MouseArgs&) { MouseUp(i); });
        c.OnClick([this, i] { comando_(i); });
    }
}

Control& Pulsantiera::Pulsante(int indice) const {
    if (Control* c = platform::Element(pulsanti_, indice)) {
        return *c;
    }
    // The window was unloaded since: naming a control loads it again, and the new load binds
    // the array anew.
    return finestra_->Ctl(s_.nome, indice);
}

void Pulsantiera::GotFocus(int indice) {
    Control& c = Pulsante(indice);
    c.SetBackColor(tavolozza::ColoreFuoco);
    c.SetValue(false);
}

void Pulsantiera::LostFocus(int indice) {
    Control& c = Pulsante(indice);
    c.SetBackColor(tavolozza::ColoreRiposo);
    if (s_.valoreAlPerdereFuoco) {
        c.SetValue(false);
    }
}

// A held key acts once. Its repeats never act on the arrays with repeat guards; on the other
// two they act only where the stroke began, so that Space held there goes back and forth
// between the two buttons, but a key held since another array or window does nothing here.
bool Pulsantiera::RipetizioneIgnorata(const KeyArgs& tasto) const {
    if (!tasto.repeat) {
        return false;
    }
    return s_.guardie || tasto.stroke == nullptr || !platform::BeganIn(*tasto.stroke, Pulsante(0));
}

// A stroke this array acts on sets the guard until the key really goes up, wherever the focus
// is by then (or until a key goes up on this array).
void Pulsantiera::Blocca(const KeyArgs& tasto, bool& guardia) {
    guardia = true;
    if (tasto.stroke != nullptr) {
        // The record may outlive this array (a window built without the program shares the
        // application's record): the release frees nothing then.
        tasto.stroke->onRelease = [this, vivo = std::weak_ptr<const bool>(vivo_)] {
            if (!vivo.expired()) {
                LiberaGuardie();
            }
        };
    }
}

void Pulsantiera::KeyPress(int indice, int& carattere, const KeyArgs& tasto) {
    if (RipetizioneIgnorata(tasto) || (s_.guardie && BloccoPressione)) {
        return;
    }
    if (carattere != platform::vk::Space) {
        carattere = 0;
        return;
    }
    if (s_.guardie) {
        PassoScansione(indice);
        Blocca(tasto, BloccoPressione);
    } else {
        // Two buttons: Space goes to the other one, at every repetition.
        Pulsante(indice == 0 ? 1 : 0).SetFocus();
    }
}

// The next switched-on button after this one, wrapping round; only the button's own state
// counts. This button has the focus, so the search ends at the latest when it comes back here.
void Pulsantiera::PassoScansione(int indice) {
    int i = indice + 1;
    for (;;) {
        if (i >= s_.conta) {
            i = 0;
        }
        if (Pulsante(i).Enabled() || i == indice) {
            break;
        }
        ++i;
    }
    Pulsante(i).SetFocus();
}

const Tasto* Pulsantiera::Accettato(int codice) const {
    for (const Tasto& t : s_.tasti) {
        if (codice >= t.da && codice <= t.a) {
            return &t;
        }
    }
    return nullptr;
}

void Pulsantiera::KeyDown(int indice, KeyArgs& tasto) {
    if (RipetizioneIgnorata(tasto) || (s_.guardie && BloccoTastoGiu)) {
        return;
    }
    const Tasto* accettato = Accettato(tasto.keyCode);
    if (accettato == nullptr) {
        tasto.keyCode = 0; // discarded
        return;
    }
    const int codice = tasto.keyCode;
    if (s_.guardie) {
        Blocca(tasto, BloccoTastoGiu); // for every accepted key, whatever its action does
    }
    Esegui(*accettato, codice, indice);
}

void Pulsantiera::Esegui(const Tasto& tasto, int codice, int indice) {
    const int valore = tasto.Valore(codice);
    switch (tasto.azione) {
    case Azione::Nessuna:
        break;
    case Azione::Conferma:
        comando_(indice);
        break;
    case Azione::Fuoco:
        if (valore >= 0 && valore < s_.conta) { // a key with no button does nothing
            Pulsante(valore).SetFocus();
        }
        break;
    case Azione::FuocoSeAcceso:
        if (Pulsante(valore).Enabled()) {
            Pulsante(valore).SetFocus();
        }
        break;
    case Azione::Speciale:
        if (speciale_) {
            speciale_(valore, indice);
        }
        break;
    }
}

// The key up goes to the button that has the focus at release. The array where the key went
// down, if another, was freed by the stroke's release already.
void Pulsantiera::KeyUp(int indice) {
    if (s_.guardie) {
        LiberaGuardie();
    }
    if (s_.valoreAlTastoSu) {
        Pulsante(indice).SetValue(false);
    }
}

// The press of any mouse button runs the command at once.
void Pulsantiera::MouseDown(int indice) {
    comando_(indice);
}

void Pulsantiera::LiberaGuardie() {
    BloccoPressione = false;
    BloccoTastoGiu = false;
}

void Pulsantiera::MouseUp(int indice) {
    if (s_.guardieAlMouseSu) {
        LiberaGuardie();
    }
    Pulsante(indice).SetValue(false);
}

} // namespace ingresso
