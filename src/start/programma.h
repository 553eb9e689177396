#pragma once

// The program: the shared state, the random source, the printer, the message box and every
// window, alive for the whole run. It starts by showing the start screen; it ends when the
// start screen has closed them all.

#include "core/printer.h"
#include "core/random.h"
#include "core/statocondiviso.h"
#include "exercise/frmoperativo.h"
#include "info/finestreinfo.h"
#include "input/duesensori.h"
#include "input/impostazioni.h"
#include "input/interruttore.h"
#include "input/puntamento.h"
#include "keyboard/keystrokes.h"
#include "print/frmstampaesercizio.h"
#include "shared/finestre.h"
#include "start/frminizio.h"

#include <memory>

class Programma final {
public:
    // The desktop's own random source, printer and message box unless a test gives others.
    explicit Programma(std::unique_ptr<platform::RandomSource> caso = nullptr,
                       std::unique_ptr<platform::PrinterProvider> stampanti = nullptr,
                       std::unique_ptr<platform::MessageBox> messaggi = nullptr);

    void Avvia();
    // How the child chooses: manual scanning needs nothing more, unless two switches were
    // learned; with one switch the program takes the switch's presses and scans itself; by
    // pointer dwell it follows the pointer.
    void ImpostaScansione(const ingresso::ImpostazioniScansione& valori);
    // The teacher's settings window; what it saves applies at once.
    void ApriImpostazioni();
    ingresso::ImpostazioniScansione impostazioni;

    // The keys held down, and where each went down: before the windows, which ask it.
    platform::KeyStrokes tasti;
    StatoCondiviso stato;
    std::unique_ptr<platform::RandomSource> caso;
    std::unique_ptr<platform::PrinterProvider> stampanti;
    std::unique_ptr<platform::MessageBox> messaggi;
    Finestre finestre;
    FrmAutore frmAutore;
    FrmIstruzioni frmIstruzioni;
    FrmStampaEsercizio frmStampaEsercizio;
    FrmOperativo frmOperativo;
    FrmInizio frmInizio;
    std::unique_ptr<ingresso::InterruttoreUnico> interruttore; // with one switch only
    std::unique_ptr<ingresso::PuntamentoConSosta> puntamento;  // by pointer dwell only
    std::unique_ptr<ingresso::DueSensori> dueSensori;          // two switches learned
};
