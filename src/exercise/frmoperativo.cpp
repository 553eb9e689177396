/*
 * Runs the exercise screen's table cycle. The load caches the controls the resize step needs and
 * resets the tree. RicominciaEsercizi then resets the exercise count and calls NuovaTabella, which
 * clears every row, advances the minuend and fills ten rows through MescolaSottraendi and
 * PreparaRiga. PortaAvanti leaves only one of the four panels enabled and on top. The loops count
 * with the shared s_.Contatore, so no step called inside one of them may use it.
 */
#include "exercise/frmoperativo.h"

#include "core/regoletabella.h"
#include "core/runtimeerror.h"
#include "exercise/frmoperativo_design.h"
#include "info/finestreinfo.h"
#include "input/mappacomandi.h"
#include "layout/griglia.h"

using platform::Control;
using platform::Element;
using platform::SkipOnError;

FrmOperativo::FrmOperativo(StatoCondiviso& stato, platform::RandomSource& caso, Finestre& finestre)
    : Form(DisegnoFrmOperativo()), Tastierino(ingresso::SchieramentoTastierino()),
      Aiuto(ingresso::SchieramentoAiuto()), Avviso(ingresso::SchieramentoAvviso()), s_(stato),
      caso_(caso), finestre_(finestre) {
}

// Each step of the load runs even if an earlier one failed.
void FrmOperativo::Form_Load() {
    // Form_Resize applies these proportions; if this step fails, they stay as the previous load
    // left them.
    SkipOnError([this] { Proporzioni = CatturaProporzioni(*this); });
    // What the resize step moves after the proportions, looked up once per load.
    SkipOnError([this] {
        // Cached so that each resize can skip the lookups; DisponiAlbero reads only what this step
        // stored.
        albero_.minuendo = &Label1();
        for (int k = 0; k < 10; ++k) {
            albero_.segni[static_cast<std::size_t>(k)] = &lblSegno(k);
            albero_.linee[static_cast<std::size_t>(k)] = &Line2(k);
        }
        riquadri_ = {&fraAiuto(), &fraTastierino(), &fraAvviso(), &fraIntervento()};
        riferimento_ = &Ctl(u"lblRiferimento");
    });
    SkipOnError([this] {
        // The shared counter is left at 10 after this loop.
        for (s_.Contatore = 0; s_.Contatore <= 9; ++s_.Contatore) {
            const int k = s_.Contatore;
            Label2(k).SetCaption(QString());
            lblSegno(k).SetVisible(false);
            lblUguale(k).SetVisible(false);
            Shape4(k).SetVisible(true);
            Line2(k).SetVisible(true);
        }
    });
    SkipOnError([this] {
        DisattivaRiquadri();
        fraTastierino().SetEnabled(true);
        fraTastierino().ZOrder();
    });
    SkipOnError([this] { RicominciaEsercizi(); });
}

void FrmOperativo::Form_Resize() {
    // The boxes move first, because DisponiAlbero places the lines and panels from the boxes' new
    // positions.
    ApplicaProporzioni(*this, Proporzioni);
    DisponiAlbero();
}

// The tree's lines and the four panels follow the boxes just moved.
void FrmOperativo::DisponiAlbero() {
    // Before a load has cached the controls, riferimento_ is null and a resize leaves the lines
    // and panels where they are.
    if (!IsLoaded() || riferimento_ == nullptr) {
        return;
    }
    PosizionaLinee(albero_);
    AllineaRiquadri(*riferimento_, riquadri_);
}

void FrmOperativo::RicominciaEsercizi() {
    PortaAvanti(fraTastierino());
    s_.NumeroEsercizio = 0;
    RigaCorrente = 0;
    for (s_.Contatore = 1; s_.Contatore <= 20; ++s_.Contatore) {
        Element(s_.Esercizi, s_.Contatore).clear();
    }
    NuovaTabella();
}

void FrmOperativo::NuovaTabella() {
    Timer3().SetEnabled(false);
    Timer2().SetEnabled(false);
    RigaCorrente = 0;
    Picture11().SetVisible(false);
    // Marks 0 to 10 are cleared. The draw only ever marks 1 to 10, so each new table starts with
    // every subtrahend free.
    for (s_.Contatore = 0; s_.Contatore <= 10; ++s_.Contatore) {
        Element(SottraendiUsati, s_.Contatore).clear();
    }
    for (s_.Contatore = 0; s_.Contatore <= 9; ++s_.Contatore) {
        const int k = s_.Contatore;
        lblRisultato(k).SetCaption(QString());
        lblRisultato(k).SetBackColor(tavolozza::ColoreCella);
        lblRisultato(k).SetAccessibleDescription({});
        MostraSegni(k, false);
    }
    s_.Risposta.clear();
    // Only row 0 is open at the start: it shows the question mark and its markers, and the other
    // nine rows stay hidden.
    lblRisultato(0).SetCaption(kDaRispondere);
    MostraSegni(0, true);
    AbilitaRisposta();
    MescolaSottraendi();
    // The keypad is named by the exercise it answers: a screen reader reads it with the key
    // that has the focus whenever the focus comes into the keypad.
    fraTastierino().SetAccessibleName(EsercizioCorrente());
    Announce(EsercizioCorrente());
}

void FrmOperativo::MostraSegni(int riga, bool visibili) {
    lblSegno(riga).SetVisible(visibili);
    lblUguale(riga).SetVisible(visibili);
    Shape4(riga).SetVisible(visibili);
    Line2(riga).SetVisible(visibili);
}

void FrmOperativo::MescolaSottraendi() {
    caso_.Reseed();
    // The minuend advances once per table, before the ten draws, so all ten rows share it: from 37
    // the next table uses 47.
    s_.Tabella = regole::ProssimoMinuendo(s_.Tabella, s_.TabellaScelta);
    for (s_.Contatore = 0; s_.Contatore <= 9; ++s_.Contatore) {
        Estratto = regole::EstraiSottraendo(caso_, SottraendiUsati);
        // Each value is marked before the next draw, so the ten rows get ten different
        // subtrahends, each of 1 to 10 used once.
        Element(SottraendiUsati, Estratto) = regole::kUsato;
        PreparaRiga(s_.Contatore);
    }
}

void FrmOperativo::PreparaRiga(int riga) {
    Label1().SetCaption(QString::number(s_.Tabella));
    s_.Sottraendo = Estratto;
    Label2(riga).SetCaption(QString::number(s_.Sottraendo));
    // Example: minuend 47 and subtrahend 3 store " 44" as the row's expected answer and "47 -  3 =
    // " as its exercise line.
    s_.Differenza = platform::CheckedSubtract(s_.Tabella, s_.Sottraendo);
    Element(s_.Risultati, riga) = regole::TestoRisultato(s_.Differenza);
    // Element throws the platform error once NumeroEsercizio + riga passes 41, the last index of
    // Esercizi.
    Element(s_.Esercizi, platform::CheckedAdd(s_.NumeroEsercizio, riga)) =
        regole::PrefissoEsercizio(s_.Tabella, s_.Sottraendo);
}

void FrmOperativo::DisattivaRiquadri() {
    fraAiuto().SetEnabled(false);
    fraTastierino().SetEnabled(false);
    fraAvviso().SetEnabled(false);
    fraIntervento().SetEnabled(false);
}

void FrmOperativo::PortaAvanti(Control& riquadro) {
    // All four panels are switched off first, so only the one brought forward can take input.
    DisattivaRiquadri();
    riquadro.SetEnabled(true);
    riquadro.ZOrder();
}

void FrmOperativo::AbilitaRisposta() {
    // The loop switches on buttons 0 to 11; the two end-of-table buttons are then switched off by
    // name, whatever their index.
    for (s_.Contatore = 0; s_.Contatore <= 11; ++s_.Contatore) {
        Option1(s_.Contatore).SetEnabled(true);
    }
    Option1(tastierino::NuovaTabella).SetEnabled(false);
    Option1(tastierino::Esco).SetEnabled(false);
    Option1(0).SetFocus(); // fails silently while the keypad cannot take the focus
}

void FrmOperativo::AbilitaFineTabella() {
    for (s_.Contatore = 0; s_.Contatore <= 11; ++s_.Contatore) {
        Option1(s_.Contatore).SetEnabled(false);
    }
    Option1(tastierino::NuovaTabella).SetEnabled(true);
    Option1(tastierino::Esco).SetEnabled(true);
    Option1(tastierino::NuovaTabella).SetFocus();
}

// The author window, modally; then the focus goes back to the keypad's "1" if it can.
void FrmOperativo::mnuInfo_Click() {
    // With no window registered, only the focus is restored.
    if (finestre_.autore != nullptr) {
        finestre_.autore->Show(platform::ShowMode::Modal);
    }
    SkipOnError([this] { Option1(1).SetFocus(); });
}

// Switched off in the design; it runs only if the entry is switched on.
void FrmOperativo::mnuIstruzioni_Click() {
    if (finestre_.istruzioni != nullptr) {
        finestre_.istruzioni->Show(platform::ShowMode::Modal);
    }
    SkipOnError([this] { Option1(1).SetFocus(); });
}
