/*
 * Prints the finished exercise lines on one page and reports the outcome to the teacher.
 * StampaEsercizi picks a Courier font, prints the heading through StampaIntestazione, places each
 * line where PosizioneRiga says, ends the document, and turns the printer's outcome into a message
 * through PercheAspetta, PercheUnFile or Motivo. It uses the shared counter ContatoreStampa as its
 * loop index.
 */
#include "print/stampaesercizi.h"

#include "core/runtimeerror.h"

namespace stampa {

Posizione PosizioneRiga(int i) {
    Posizione p{1000, 4000 + 400.0 * (i - 1)};
    if (i > 10) {
        p = {6000, 4000 + 400.0 * (i - 11)};
    }
    if (i > 20) {
        p = {1000, 4000 + 400.0 * (i - 10)};
    }
    if (i > 30) {
        p = {6000, 4000 + 400.0 * (i - 20)};
    }
    return p;
}

// Leaves the font at size 18; the caller sets the size it needs afterwards.
void StampaIntestazione(platform::Printer& stampante) {
    stampante.SetCurrentX(1000);
    stampante.SetCurrentY(1000);
    stampante.SetFontSize(18);
    stampante.Print(kIntestazione);
}

namespace {

// Why a page was not printed, in words for the teacher.
QString Motivo(const platform::PrintOutcome& esito) {
    using Motivo = platform::PrintOutcome::Reason;
    // Holds the queue name in guillemets, placed before each message about a specific printer.
    const QString stampante = QStringLiteral("la stampante \u00ab%1\u00bb ").arg(esito.queue);
    switch (esito.reason) {
    case Motivo::NoFolder:
        return QStringLiteral("non c'\u00e8 una cartella in cui scriverla");
    case Motivo::NotWritten:
        return QStringLiteral("il file non si \u00e8 potuto scrivere");
    case Motivo::NotAccepting:
        return stampante + QStringLiteral("non accetta stampe in questo momento");
    case Motivo::NotFound:
        return stampante + QStringLiteral("non esiste pi\u00f9");
    case Motivo::Forbidden:
        return stampante + QStringLiteral("non permette a questo utente di stampare");
    case Motivo::FormatNotSupported:
        return stampante + QStringLiteral("non sa stampare questo tipo di pagina");
    case Motivo::Unreachable:
        return stampante +
               QStringLiteral("non risponde: il servizio di stampa non \u00e8 raggiungibile");
    case Motivo::Cancelled:
        return QStringLiteral("la stampa della pagina \u00e8 stata annullata");
    // These reasons fall through to the generic refusal message below.
    case Motivo::None:
    case Motivo::NoPrinter:
    case Motivo::NoDefault:
    case Motivo::Stopped:
    case Motivo::Offline:
    case Motivo::NoPaper:
    case Motivo::PaperJam:
    case Motivo::DoorOpen:
    case Motivo::NoToner:
    case Motivo::NeedsUser:
    case Motivo::PrinterError:
    case Motivo::OnServer:
    case Motivo::Refused:
        break;
    }
    return stampante + QStringLiteral("ha rifiutato la pagina");
}

// Why a page waits in the printer's queue, and that pressing again would only add a copy.
QString PercheAspetta(const platform::PrintOutcome& esito) {
    using Motivo = platform::PrintOutcome::Reason;
    const QString stampante = QStringLiteral("La stampante \u00ab%1\u00bb").arg(esito.queue);
    const QString nonRipremere =
        QStringLiteral("\nNon serve premere di nuovo \u00abSTAMPA LE OPERAZIONI\u00bb: si "
                       "stamperebbe una seconda copia.");
    // Every branch, the default included, ends with nonRipremere, since the page is already
    // queued.
    switch (esito.reason) {
    case Motivo::Offline:
        return stampante +
               QStringLiteral(" \u00e8 spenta o scollegata: la pagina degli "
                              "esercizi aspetta in coda e sar\u00e0 stampata "
                              "quando la stampante sar\u00e0 accesa.") +
               nonRipremere;
    case Motivo::NoPaper:
        return stampante +
               QStringLiteral(" \u00e8 senza carta: la pagina degli esercizi "
                              "aspetta in coda e sar\u00e0 stampata quando si "
                              "metter\u00e0 la carta.") +
               nonRipremere;
    case Motivo::PaperJam:
        return stampante +
               QStringLiteral(" ha la carta inceppata: la pagina degli esercizi "
                              "aspetta in coda e sar\u00e0 stampata quando si "
                              "toglier\u00e0 il foglio inceppato.") +
               nonRipremere;
    case Motivo::DoorOpen:
        return stampante +
               QStringLiteral(" ha uno sportello aperto: la pagina degli esercizi "
                              "aspetta in coda e sar\u00e0 stampata quando lo "
                              "sportello sar\u00e0 chiuso.") +
               nonRipremere;
    case Motivo::NoToner:
        return stampante +
               QStringLiteral(" \u00e8 senza toner o inchiostro: la pagina degli "
                              "esercizi aspetta in coda e sar\u00e0 stampata "
                              "quando sar\u00e0 cambiato.") +
               nonRipremere;
    case Motivo::NeedsUser:
        return stampante +
               QStringLiteral(" chiede l'intervento di qualcuno: la pagina degli "
                              "esercizi aspetta in coda e sar\u00e0 stampata "
                              "quando la stampante sar\u00e0 pronta.") +
               nonRipremere;
    case Motivo::PrinterError:
        return stampante +
               QStringLiteral(" segnala un errore: la pagina degli esercizi "
                              "aspetta in coda e sar\u00e0 stampata quando "
                              "l'errore sar\u00e0 risolto.") +
               nonRipremere;
    // Here both the queue and the print server are named, not the printer alone.
    case Motivo::OnServer:
        return QStringLiteral("La pagina degli esercizi aspetta nella coda della stampante "
                              "\u00ab%1\u00bb del servizio di stampa \u00ab%2\u00bb: "
                              "sar\u00e0 stampata quando la stampante sar\u00e0 pronta.")
                   .arg(esito.queue, esito.server) +
               nonRipremere;
    // Any other reason, including ones that Motivo words as failures, is worded as a stopped
    // printer.
    default:
        return QStringLiteral("La stampante \u00e8 ferma: la pagina degli esercizi aspetta in "
                              "coda e sar\u00e0 stampata quando la stampante ripartir\u00e0.") +
               nonRipremere;
    }
}

// Why the page went into a file instead of a printer.
QString PercheUnFile(const platform::PrintOutcome& esito) {
    using Motivo = platform::PrintOutcome::Reason;
    switch (esito.reason) {
    // Lists every installed printer by name, comma-separated, to show that none is the default.
    case Motivo::NoDefault: {
        QStringList nomi;
        for (const QString& nome : esito.printers) {
            nomi << QStringLiteral("\u00ab%1\u00bb").arg(nome);
        }
        return QStringLiteral("Nessuna delle stampanti installate (%1) \u00e8 quella "
                              "predefinita: la pagina non \u00e8 stata stampata.")
            .arg(nomi.join(QStringLiteral(", ")));
    }
    case Motivo::Unreachable:
        return QStringLiteral("Il servizio di stampa del computer non risponde: la pagina non "
                              "\u00e8 stata stampata.");
    // Every other reason, NoPrinter included, is reported as no printer installed.
    default:
        return QStringLiteral("Non c'\u00e8 nessuna stampante installata.");
    }
}

} // namespace

void StampaEsercizi(StatoCondiviso& stato, platform::Printer& stampante,
                    platform::MessageBox& messaggi) {
    QString font;
    // Takes the first of Courier or Courier New in the printer's own font order.
    for (int i = 0; i < stampante.FontCount(); ++i) {
        const QString nome = stampante.FontName(i);
        if (nome == u"Courier" || nome == u"Courier New") {
            font = nome;
            break;
        }
    }
    // Without either font nothing is printed, EndDoc is not called, and only the kNessunCourier
    // message is shown.
    if (font.isEmpty()) {
        messaggi.Show(kNessunCourier);
        return;
    }
    stampante.SetFontName(font);
    StampaIntestazione(stampante);
    // Lines are printed at size 12 bold, after the size 18 heading.
    stampante.SetFontSize(12);
    stampante.SetFontBold(true);
    // Prints entries 0 through NumeroEsercizio inclusive, so NumeroEsercizio plus one lines,
    // overwriting whatever value Form_Load left in the counter.
    for (stato.ContatoreStampa = 0; stato.ContatoreStampa <= stato.NumeroEsercizio;
         ++stato.ContatoreStampa) {
        const Posizione p = PosizioneRiga(stato.ContatoreStampa);
        stampante.SetCurrentX(p.x);
        stampante.SetCurrentY(p.y);
        stampante.Print(platform::Element(stato.Esercizi, stato.ContatoreStampa));
    }

    // EndDoc sends the page; its kind chooses the message, and a printed page shows none.
    const platform::PrintOutcome esito = stampante.EndDoc();
    switch (esito.kind) {
    case platform::PrintOutcome::Kind::Printed:
        break;
    case platform::PrintOutcome::Kind::Waiting:
        messaggi.Show(PercheAspetta(esito));
        break;
    case platform::PrintOutcome::Kind::SavedPdf:
        // The reason the page went to a file comes first, then the saved file's path.
        messaggi.Show(
            PercheUnFile(esito) +
            QStringLiteral("\nLa pagina degli esercizi \u00e8 stata salvata nel file:\n%1")
                .arg(esito.file));
        break;
    case platform::PrintOutcome::Kind::Failed:
        // A failure says the exercises remain, so the teacher can press the button again.
        messaggi.Show(QStringLiteral("La pagina non \u00e8 stata stampata: %1.\n"
                                     "Gli esercizi sono ancora qui: si pu\u00f2 riprovare.")
                          .arg(Motivo(esito)));
        break;
    }
}

} // namespace stampa
