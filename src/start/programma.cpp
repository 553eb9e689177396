/*
 * Owns the program's random source, printers and message box, takes them from the caller or builds
 * defaults when they are null, and creates the forms that share one state and one window table.
 * The constructor fills that table and hooks the start screen's settings menu to ApriImpostazioni.
 * ImpostaScansione keeps at most one input device alive, chosen by the scanning mode.
 */
#include "start/programma.h"

#include "print/stampaesercizi.h"
#include "printing/systemprinter.h"
#include "start/finestraimpostazioni.h"
#include "toolkit/messagebox.h"

#include <QMainWindow>
#include <QSettings>

namespace {
// Returns the given object, or a new Default when it is null.
template <typename Default, typename T> std::unique_ptr<T> OppureDefault(std::unique_ptr<T> dato) {
    return dato ? std::move(dato) : std::make_unique<Default>();
}
// The caption of the program's messages.
const QString kTitoloProgramma = QStringLiteral("Tabella");
} // namespace

Programma::Programma(std::unique_ptr<platform::RandomSource> caso_,
                     std::unique_ptr<platform::PrinterProvider> stampanti_,
                     std::unique_ptr<platform::MessageBox> messaggi_)
    : caso(OppureDefault<platform::ClockRandom>(std::move(caso_))),
      stampanti(stampanti_
                    ? std::move(stampanti_)
                    : std::make_unique<platform::SystemPrinterProvider>(stampa::kNomeLavoro)),
      messaggi(messaggi_ ? std::move(messaggi_)
                         : std::make_unique<platform::QtMessageBox>(kTitoloProgramma)),
      frmStampaEsercizio(stato, *stampanti, *messaggi), frmOperativo(stato, *caso, finestre),
      frmInizio(stato, finestre) {
    finestre.inizio = &frmInizio;
    finestre.operativo = &frmOperativo;
    finestre.stampa = &frmStampaEsercizio;
    finestre.istruzioni = &frmIstruzioni;
    finestre.autore = &frmAutore;
    frmInizio.ApriImpostazioni = [this] { ApriImpostazioni(); };
}

void Programma::ImpostaScansione(const ingresso::ImpostazioniScansione& valori) {
    impostazioni = valori;
    // All three devices are dropped first so that the old one stops and at most one exists
    // afterwards.
    interruttore.reset();
    puntamento.reset();
    dueSensori.reset();
    switch (valori.modo) {
    case ingresso::ModoScansione::Manuale:
        // Manual scanning with neither switch learned (both codes 0) leaves no device at all.
        if (valori.avanza != 0 || valori.sceglie != 0) {
            dueSensori = std::make_unique<ingresso::DueSensori>(valori.avanza, valori.sceglie);
        }
        break;
    case ingresso::ModoScansione::Puntamento:
        puntamento = std::make_unique<ingresso::PuntamentoConSosta>(valori);
        break;
    default:
        interruttore = std::make_unique<ingresso::InterruttoreUnico>(valori);
        break;
    }
}

void Programma::ApriImpostazioni() {
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tabella"),
                   QStringLiteral("tabella"));
    FinestraImpostazioni finestra(impostazioni, file, frmInizio.Window());
    // The school's locks are applied before the window is shown, so locked settings appear at the
    // school's values.
    finestra.Blocca(ingresso::ImpostazioniDellaScuolaDelProgramma());
    // Only OK makes the program adopt the new values; on "Annulla" the current settings stay.
    if (finestra.exec() == QDialog::Accepted) {
        ImpostaScansione(finestra.Valori());
    }
}

void Programma::Avvia() {
    frmInizio.Show();
}
