// The print window and the printed page: the font rule, the places of the lines, what the
// user is told, and a real page drawn by Qt into a PDF.

#include "core/regoletabella.h"
#include "print/frmstampaesercizio.h"
#include "print/stampaesercizi.h"
#include "printing/cups/cupsprinter.h"
#include "printing/spooler.h"
#include "printing/systemprinter.h"
#include "shared/icona.h"
#include "stampantefinta.h"

#include <QDir>
#include <QMainWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::PrintOutcome;

namespace {

// Thirty finished exercises, as three tables of the 0 would leave them.
// The words of a PDF with their boxes, in points, as pdftotext -bbox gives them.
struct Parola {
    // testo is the word exactly as captured from pdftotext's output; x and y are its box's left
    // and top edges (xMin, yMin) in points, and the right and bottom edges are dropped.
    QString testo;
    double x, y;
};
// Runs pdftotext on the file with its output sent to standard output ("-") and waits up to 20
// seconds. A run that has not finished by then gives an empty list, and so does a pdftotext that
// cannot be started or a page with no text. Callers therefore treat an empty list as failure.
QList<Parola> Parole(const QString& pdf) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    if (!p.waitForFinished(20000)) {
        return {};
    }
    QList<Parola> parole;
    // Static, so the pattern is built once for all calls. It captures xMin, yMin and the text, and
    // skips xMax and yMax. A word element whose attributes come in another order or form is not
    // matched.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                       "yMax=\"[\\d.]+\">([^<]*)</word>"));
    // globalMatch walks the words in the order pdftotext wrote them, so the list keeps that order,
    // which primaParola in realPage relies on.
    for (const auto& m : re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()))) {
        parole.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return parole;
}

// A print window over thirty finished exercises, with fake printers and message box.
struct FinestraDiStampa {
    // TrentaEsercizi runs in the body, after every member, f included, has been built over an
    // empty s. The window must therefore read the exercises only when it is shown, which
    // printWindowListsEveryLine checks.
    FinestraDiStampa() { TrentaEsercizi(s); }
    StatoCondiviso s;
    // The fake printers offer Courier as their font, which passes the font rule, so printing
    // through this window goes ahead.
    StampantiFinte stampanti{{QStringLiteral("Courier")}};
    MessaggiFinti messaggi;
    // Declared last because it keeps references to s, stampanti and messaggi: members are built in
    // declaration order, so these three exist before f takes them.
    FrmStampaEsercizio f{s, stampanti, messaggi};
};

} // namespace

// QtTest runs the private slots in the order declared here, and each name_data slot feeds rows to
// the slot of the same name.
class TestStampa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fontRule_data();
    void fontRule();
    void placesOfTheLines_data();
    void placesOfTheLines();
    void whatTheUserIsTold_data();
    void whatTheUserIsTold();
    void printWindowListsEveryLine();
    void printButtonPrintsTwice();
    void heldEnterPrintsOnePage();
    void realPage();
    void noPrinterWritesAPdf();
    void noPrinterAndNoDocumentsFolder_data();
    void noPrinterAndNoDocumentsFolder();
    void networkPrinterAddress_data();
    void networkPrinterAddress();
    void knockingAtAClosedPort();
    void whyAPrinterWaits_data();
    void whyAPrinterWaits();
    void whatTheSpoolerSays_data();
    void whatTheSpoolerSays();
};

void TestStampa::initTestCase() {
    // Set before any window is built, so the print window opened by later tests starts with the
    // program icon.
    platform::Form::SetProgramIcon(IconaProgramma());
    // The print window is the only window, so without this, closing it with ESCI would end the
    // application's event loop while later tests still need it.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestStampa::fontRule_data() {
    QTest::addColumn<QStringList>("elenco");
    QTest::addColumn<QString>("scelto"); // empty: the message, and nothing printed
    // Both fonts are present here, and Courier New is expected.
    QTest::newRow("Courier New before Courier")
        << QStringList{u"Arial"_s, u"Courier New"_s, u"Courier"_s} << u"Courier New"_s;
    QTest::newRow("only Courier") << QStringList{u"Arial"_s, u"Courier"_s, u"Times"_s}
                                  << u"Courier"_s;
    // Names compare case-sensitively: "courier" and "COURIER NEW" match neither font, so this row
    // gets the message and nothing printed.
    QTest::newRow("case counts") << QStringList{u"courier"_s, u"COURIER NEW"_s} << QString();
    QTest::newRow("neither") << QStringList{u"Arial"_s, u"Liberation Mono"_s} << QString();
    // An empty font list takes the same path as a list without either font.
    QTest::newRow("an empty list") << QStringList{} << QString();
}

void TestStampa::fontRule() {
    QFETCH(QStringList, elenco);
    QFETCH(QString, scelto);
    StatoCondiviso s;
    TrentaEsercizi(s);
    StampanteFinta stampante(elenco);
    MessaggiFinti messaggi;
    // Prints thirty exercises on a fake printer whose font list is elenco, and records each call
    // in operazioni and each text in stampati.
    stampa::StampaEsercizi(s, stampante, messaggi);
    if (scelto.isEmpty()) {
        // The user gets exactly one message, with this exact text.
        QCOMPARE(messaggi.mostrati,
                 QStringList{u"Devi installare il font Courier o il font Courier New"_s});
        QVERIFY(stampante.operazioni.isEmpty()); // no document started, nothing set
        return;
    }
    QVERIFY(messaggi.mostrati.isEmpty());
    // The font is set before anything else reaches the printer, and the document is ended last.
    QCOMPARE(stampante.operazioni.first(), u"font"_s);
    QCOMPARE(stampante.operazioni.last(), u"end"_s);
    // Every text printed uses the font the rule chose, never some other font from the list.
    for (const auto& t : stampante.stampati) {
        QCOMPARE(t.font, scelto);
    }
}

void TestStampa::placesOfTheLines_data() {
    QTest::addColumn<int>("numero");
    QTest::newRow("no exercise done: line 0 only") << 0;
    QTest::newRow("thirty exercises: lines 0 to 30") << 30;
}

void TestStampa::placesOfTheLines() {
    QFETCH(int, numero);
    StatoCondiviso s;
    TrentaEsercizi(s);
    // NumeroEsercizio limits how many exercise lines go on the page, even though TrentaEsercizi
    // has filled more.
    s.NumeroEsercizio = static_cast<std::int16_t>(numero);
    StampanteFinta stampante({u"Courier"_s});
    MessaggiFinti messaggi;
    stampa::StampaEsercizi(s, stampante, messaggi);

    // One heading plus numero + 1 exercise lines: 0 gives 2 texts and 30 gives 32.
    QCOMPARE(stampante.stampati.size(), std::size_t(numero + 2));
    const auto& titolo = stampante.stampati.front();
    QCOMPARE(titolo.testo, u"SCUOLA ELEMENTARE DI "_s);
    // Coordinates are in twips, so the heading starts 1000 in from the left and from the top, at
    // 18 points and not bold.
    QCOMPARE(QPointF(titolo.x, titolo.y), QPointF(1000, 1000));
    QCOMPARE(titolo.punti, 18.0);
    QVERIFY(!titolo.grassetto);
    // ContatoreStampa ends at the number of exercise lines printed: 1 for numero 0, and 31 for 30.
    QCOMPARE(int{s.ContatoreStampa}, numero + 1);
    for (int i = 0; i <= numero; ++i) {
        const auto& t = stampante.stampati[static_cast<std::size_t>(i + 1)];
        // stampati[0] is the heading, so entry i + 1 holds line i.
        QCOMPARE(t.testo, s.Esercizi[static_cast<std::size_t>(i)]); // line 30 is empty
        QCOMPARE(t.punti, 12.0);
        QVERIFY(t.grassetto);
        QPointF atteso;
        if (i <= 10) {
            atteso = {1000, 3600.0 + 400 * i};
        } else if (i <= 20) {
            atteso = {6000, 4000.0 + 400 * (i - 11)};
        } else {
            atteso = {1000, 4000.0 + 400 * (i - 10)};
        }
        QCOMPARE(QPointF(t.x, t.y), atteso);
    }
    if (numero == 30) {
        QCOMPARE(QPointF(stampante.stampati.back().x, stampante.stampati.back().y),
                 QPointF(1000, 12000));
    }
    // The whole page goes out as a single document.
    QCOMPARE(stampante.documenti, 1);
}

// The page of thirty exercises printed on `stampante`: the teacher is told one message with
// `messaggio` in it, or nothing when it is empty.
static void DiceSoltanto(StatoCondiviso& s, StampanteFinta& stampante, const QString& messaggio) {
    MessaggiFinti messaggi;
    stampa::StampaEsercizi(s, stampante, messaggi);
    if (messaggio.isEmpty()) {
        QVERIFY(messaggi.mostrati.isEmpty());
    } else {
        // There must be exactly one message. It is checked by substring, so each row gives only a
        // telling part of the text.
        QCOMPARE(messaggi.mostrati.size(), 1);
        // On failure, the whole message is shown so the mismatch can be read.
        QVERIFY2(messaggi.mostrati.first().contains(messaggio),
                 qPrintable(messaggi.mostrati.first()));
    }
}

void TestStampa::whatTheUserIsTold_data() {
    // tipo and motivo are the kind and reason of the outcome the fake printer returns, carried as
    // ints and cast back in the test.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("motivo");
    QTest::addColumn<QString>("messaggio"); // a part of it
    using K = PrintOutcome::Kind;
    using R = PrintOutcome::Reason;
    // A page that was printed gives no message at all.
    QTest::newRow("printed: nothing to say") << int(K::Printed) << int(R::None) << QString();
    // Every row's outcome carries this same PDF path, so the message must repeat the path verbatim
    // after telling why the page was not printed.
    QTest::newRow("no printer: where the PDF is")
        << int(K::SavedPdf) << int(R::NoPrinter)
        << u"Non c'\u00e8 nessuna stampante installata.\nLa pagina degli esercizi \u00e8 stata "
           u"salvata nel file:\n/home/maestra/Documenti/pagina.pdf"_s;
    // The installed queues from the outcome's list are named in order, each inside «», joined by
    // ", ".
    QTest::newRow("printers but no default: their names, and where the PDF is")
        << int(K::SavedPdf) << int(R::NoDefault)
        << u"Nessuna delle stampanti installate (\u00abAula\u00bb, \u00abLaser\u00bb) \u00e8 "
           u"quella predefinita: la pagina non \u00e8 stata stampata.\nLa pagina degli esercizi "
           u"\u00e8 stata salvata nel file:\n/home/maestra/Documenti/pagina.pdf"_s;
    QTest::newRow("print service not answering: where the PDF is")
        << int(K::SavedPdf) << int(R::Unreachable)
        << u"Il servizio di stampa del computer non risponde: la pagina non \u00e8 stata "
           u"stampata.\nLa pagina degli esercizi \u00e8 stata salvata nel file:\n"
           u"/home/maestra/Documenti/pagina.pdf"_s;
    // A page waiting with no reason given only has to carry the generic waiting phrase.
    QTest::newRow("printer stopped: the page waits")
        << int(K::Waiting) << int(R::None) << u"aspetta in coda"_s;
    // OnServer names both the queue and the server host from the outcome, gives no cause for the
    // wait, and tells the teacher not to press again.
    QTest::newRow("waiting on the school's print server: named, no guess why")
        << int(K::Waiting) << int(R::OnServer)
        << u"La pagina degli esercizi aspetta nella coda della stampante \u00abAula\u00bb del "
           u"servizio di stampa \u00abstampe.scuola.it\u00bb: sar\u00e0 stampata quando la "
           u"stampante sar\u00e0 pronta.\nNon serve premere di nuovo"_s;
    // The row expects the text to end after the sentence about not accepting, with a line break.
    QTest::newRow("queue not accepting")
        << int(K::Failed) << int(R::NotAccepting)
        << u"La pagina non \u00e8 stata stampata: la stampante \u00abAula\u00bb non accetta "
           u"stampe in questo momento.\n"_s;
    QTest::newRow("print server gone")
        << int(K::Failed) << int(R::Unreachable)
        << u"\u00abAula\u00bb non risponde: il servizio di stampa non \u00e8 raggiungibile."_s;
    QTest::newRow("any other refusal")
        << int(K::Failed) << int(R::Refused) << u"\u00abAula\u00bb ha rifiutato la pagina."_s;
    // NoFolder means no PDF could be written either, so there is no path to give, only that there
    // was no folder to write in.
    QTest::newRow("nowhere to write the PDF")
        << int(K::Failed) << int(R::NoFolder)
        << u"non \u00e8 stata stampata: non c'\u00e8 una cartella in cui scriverla."_s;
}

void TestStampa::whatTheUserIsTold() {
    QFETCH(int, tipo);
    QFETCH(int, motivo);
    QFETCH(QString, messaggio);
    StatoCondiviso s;
    TrentaEsercizi(s);
    // A copy of the exercises, to show that reporting any outcome leaves them as they were.
    const auto prima = s.Esercizi;
    StampanteFinta stampante({u"Courier New"_s});
    // Every row gives the same path, queue "Aula", installed queues and server host; only the kind
    // and the reason change.
    stampante.esito = {PrintOutcome::Kind(tipo),     u"/home/maestra/Documenti/pagina.pdf"_s,
                       PrintOutcome::Reason(motivo), u"Aula"_s,
                       {u"Aula"_s, u"Laser"_s},      u"stampe.scuola.it"_s};
    DiceSoltanto(s, stampante, messaggio);
    QCOMPARE(s.Esercizi, prima); // nothing is lost
}

// The window lists every finished line, all forty labels, and opens on "ESCI".
void TestStampa::printWindowListsEveryLine() {
    FinestraDiStampa w;
    // Binds the four members in declaration order: state, printers, messages and window.
    auto& [s, stampanti, messaggi, f] = w;
    f.Show();
    // Waits until the window is active, so the focus check below sees the window's own focus.
    QVERIFY(QTest::qWaitForWindowActive(f.Window()));
    QVERIFY(f.Window()->isMaximized());
    QCOMPARE(f.Window()->windowTitle(), u"FINESTRA DI STAMPA"_s);
    // Each of the forty labels shows the exercise of the same index, empty entries included.
    for (int n = 0; n < 40; ++n) {
        QCOMPARE(f.LblOp(n).Caption(), s.Esercizi[static_cast<std::size_t>(n)]);
    }
    QVERIFY(!f.LblOp(29).Caption().isEmpty());
    QVERIFY(f.LblOp(30).Caption().isEmpty());
    // Command1 is the ESCI button, and it holds the focus when the window opens.
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_s);

    // Changes the state after the window opened, to show that a second Show does not refresh the
    // labels.
    s.Esercizi[0] = u"cambiata"_s;
    f.Show(); // already open: brought to the front, not listed again
    QVERIFY(f.LblOp(0).Caption() != u"cambiata"_s);
    // Return on ESCI closes and unloads the window.
    QTest::keyClick(f.Ctl(u"Command1").Widget(), Qt::Key_Return); // "ESCI"
    QVERIFY(!f.IsLoaded());
    // Closing the window does not touch the shared state: the change made above is still there.
    QCOMPARE(s.Esercizi[0], u"cambiata"_s);
}

void TestStampa::printButtonPrintsTwice() {
    FinestraDiStampa w;
    auto& [s, stampanti, messaggi, f] = w;
    f.Show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Window()));
    // Each click on the print button adds exactly one document to the fake printers.
    for (int volta = 0; volta < 2; ++volta) {
        QTest::mouseClick(f.Ctl(u"cmdStampaS").Widget(), Qt::LeftButton);
        QCOMPARE(stampanti.documenti.size(), std::size_t(volta + 1));
    }
    const auto& primo = stampanti.documenti[0];
    const auto& secondo = stampanti.documenti[1];
    QCOMPARE(primo.size(), std::size_t(32));
    QCOMPARE(secondo.size(), primo.size());
    // The second page matches the first text by text, in place and in weight, so printing changes
    // nothing that the next print would use.
    for (std::size_t i = 0; i < primo.size(); ++i) {
        QCOMPARE(secondo[i].testo, primo[i].testo);
        QCOMPARE(QPointF(secondo[i].x, secondo[i].y), QPointF(primo[i].x, primo[i].y));
        QCOMPARE(secondo[i].grassetto, primo[i].grassetto);
    }
    QVERIFY(f.IsLoaded()); // the window stays open
    QVERIFY(messaggi.mostrati.isEmpty());
}

// Enter held on "STAMPA LE OPERAZIONI": its auto-repeats print nothing more. Released and
// pressed again, it prints again.
void TestStampa::heldEnterPrintsOnePage() {
    FinestraDiStampa w;
    auto& [s, stampanti, messaggi, f] = w;
    f.Show();
    QVERIFY(QTest::qWaitForWindowActive(f.Window()));
    QWidget* stampa = f.Ctl(u"cmdStampaS").Widget();
    stampa->setFocus();
    QVERIFY(stampa->hasFocus());
    const QString invio = u"\r"_s;
    // The last argument of simulateEvent marks auto-repeat. The first press is a real one and
    // starts the print.
    QTest::simulateEvent(stampa, true, Qt::Key_Return, Qt::NoModifier, invio, false);
    for (int i = 0; i < 12; ++i) { // the auto-repeat of a held key: release and press again
        QTest::simulateEvent(stampa, false, Qt::Key_Return, Qt::NoModifier, invio, true);
        QTest::simulateEvent(stampa, true, Qt::Key_Return, Qt::NoModifier, invio, true);
    }
    // The final release is not marked as a repeat, so it ends the held stroke.
    QTest::simulateEvent(stampa, false, Qt::Key_Return, Qt::NoModifier, invio, false);
    // The twelve repeated presses added nothing: there is still only one page.
    QCOMPARE(stampanti.documenti.size(), std::size_t(1));
    // A fresh press after the release prints a second page.
    QTest::keyClick(stampa, Qt::Key_Return);
    QCOMPARE(stampanti.documenti.size(), std::size_t(2));
}

// Qt's own page: every text where the table of places puts it.
void TestStampa::realPage() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"pagina.pdf"_s);
    StatoCondiviso s;
    TrentaEsercizi(s);
    // Given a file name, SystemPrinter writes the page into that PDF through Qt's printing, with
    // no printer involved.
    const auto stampante = platform::SystemPrinter(stampa::kNomeLavoro, pdf);
    // The font rule needs fonts to choose from; with none, the page would not be printed.
    QVERIFY(stampante->FontCount() > 0);
    MessaggiFinti messaggi;
    stampa::StampaEsercizi(s, *stampante, messaggi);
    // Any message means the page was not printed as asked; on failure, all the messages are shown.
    QVERIFY2(messaggi.mostrati.isEmpty(), qPrintable(messaggi.mostrati.join(u'\n')));

    const QList<Parola> parole = Parole(pdf);
    // An empty list also covers a pdftotext that is missing or did not finish in time.
    QVERIFY2(!parole.isEmpty(), "pdftotext found no text");
    // Returns the first word with exactly this text, in pdftotext's order, or null if there is
    // none.
    auto primaParola = [&](const QString& t) -> const Parola* {
        for (const Parola& p : parole) {
            if (p.testo == t) {
                return &p;
            }
        }
        return nullptr;
    };
    // The first word of the heading sets the origin that the columns are measured from.
    const Parola* scuola = primaParola(u"SCUOLA"_s);
    QVERIFY(scuola != nullptr);
    // The minuends: each line starts with one. Lines 0..9 and 10 start "10" and "20"...
    QList<const Parola*> inizi;
    for (const Parola& p : parole) {
        if (p.testo == u"10"_s || p.testo == u"20"_s || p.testo == u"30"_s) {
            // Only words within 1 pt of the heading's x, or of 250 pt to its right, count as the
            // start of a line. This keeps out the same numbers when they appear later within a
            // line.
            if (std::abs(p.x - scuola->x) < 1 || std::abs(p.x - (scuola->x + 250)) < 1) {
                inizi.push_back(&p);
            }
        }
    }
    QCOMPARE(inizi.size(), 30);
    // Left column at the heading's left, right column 5000 twips (250 pt) further; rows 400
    // twips (20 pt) apart; line 0 one row higher; the lower block 800 twips below.
    std::vector<QPointF> posti;
    // x is measured from the heading; y stays as pdftotext gives it, in points.
    for (const Parola* p : inizi) {
        posti.push_back({p->x - scuola->x, p->y});
    }
    std::sort(posti.begin(), posti.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
    });
    const double riga0 = posti.front().y();
    for (int i = 0; i < 30; ++i) {
        const auto posto = stampa::PosizioneRiga(i);
        // Any start within 1 pt of the expected place counts, so lines are matched by place, not
        // by their order in posti.
        const auto it = std::find_if(posti.begin(), posti.end(), [&](const QPointF& q) {
            return std::abs(q.x() - (posto.x - 1000) / 20) < 1 &&
                   std::abs(q.y() - riga0 - (posto.y - 3600) / 20) < 1;
        });
        QVERIFY2(it != posti.end(), qPrintable(QString::number(i)));
    }
    // The heading's top-left corner is 1000 twips (50 pt) inside the printable area.
    QPrinter riferimento(QPrinter::HighResolution);
    riferimento.setOutputFormat(QPrinter::PdfFormat);
    const QPointF margine = riferimento.pageLayout().paintRectPoints().topLeft();
    // x must lie within 1.5 pt of the margin plus 50 pt; y is allowed 3 pt.
    QVERIFY2(std::abs(scuola->x - (margine.x() + 50)) < 1.5,
             qPrintable(QString::number(scuola->x)));
    QVERIFY2(std::abs(scuola->y - (margine.y() + 50)) < 3, qPrintable(QString::number(scuola->y)));
}

// No print service answering, so no printer at all: the same page goes into a PDF in the
// documents folder, and the user is told why and where.
void TestStampa::noPrinterWritesAPdf() {
    QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty()); // CUPS_SERVER points nowhere
    QTemporaryDir casa;
    // HOME and XDG_CONFIG_HOME point into a temporary folder, so the fallback PDF lands in its
    // Documents folder, which is checked below.
    qputenv("HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.filePath(u".config"_s)));
    StatoCondiviso s;
    TrentaEsercizi(s);
    // The real printer provider, not a fake: with no printer to find, it falls back to writing a
    // PDF.
    platform::SystemPrinterProvider stampanti(stampa::kNomeLavoro);
    MessaggiFinti messaggi;
    FrmStampaEsercizio f(s, stampanti, messaggi);
    f.Show();
    // Calls the click handler directly, with no mouse event.
    f.cmdStampaS_Click();
    QCOMPARE(messaggi.mostrati.size(), 1);
    // Exactly one PDF has appeared in Documents.
    const QStringList pdf = QDir(casa.filePath(u"Documents"_s)).entryList({u"*.pdf"_s});
    QCOMPARE(pdf.size(), 1);
    const QString file = QDir(casa.filePath(u"Documents"_s)).filePath(pdf.first());
    // The message carries the full path of the file just written.
    QVERIFY2(messaggi.mostrati.first().contains(file), qPrintable(messaggi.mostrati.first()));
    QVERIFY(
        messaggi.mostrati.first().startsWith(u"Il servizio di stampa del computer non risponde"_s));
    QVERIFY(Parole(file).size() > 30); // a readable page
    // The window stays open after the fallback.
    QVERIFY(f.IsLoaded());
}

void TestStampa::noPrinterAndNoDocumentsFolder_data() {
    QTest::addColumn<bool>("casaScrivibile");
    // casaScrivibile chooses which folder is made impossible to create: only Documents, or home
    // itself.
    QTest::newRow("Documents cannot be made: the page goes into the home folder") << true;
    QTest::newRow("no folder can be written: the user is told") << false;
}

void TestStampa::noPrinterAndNoDocumentsFolder() {
    QFETCH(bool, casaScrivibile);
    QTemporaryDir dir;
    // When home must not be writable, home is a path inside dir that becomes a file, so no folder
    // can be created under it.
    const QString casa = casaScrivibile ? dir.path() : dir.filePath(u"casa"_s);
    // With a writable home, a file named Documents blocks that folder; otherwise the home path
    // itself is a file.
    QFile ostacolo(casaScrivibile ? dir.filePath(u"Documents"_s) : casa);
    QVERIFY(ostacolo.open(QIODevice::WriteOnly)); // a file where a folder should be
    ostacolo.close();
    // TMPDIR is pointed at a file too, so the temporary folder cannot take the PDF either.
    QFile tmp(dir.filePath(u"tmp"_s));
    QVERIFY(tmp.open(QIODevice::WriteOnly));
    tmp.close();
    // The old value is kept, to be put back right after printing so that later code sees the usual
    // TMPDIR.
    const QByteArray tmpPrima = qgetenv("TMPDIR");
    qputenv("HOME", QFile::encodeName(casa));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(u"config"_s)));
    qputenv("TMPDIR", QFile::encodeName(tmp.fileName()));
    StatoCondiviso s;
    TrentaEsercizi(s);
    const auto prima = s.Esercizi;
    const auto stampante = platform::SystemPrinter(stampa::kNomeLavoro);
    MessaggiFinti messaggi;
    stampa::StampaEsercizi(s, *stampante, messaggi);
    // qgetenv gives a null array when the variable was unset, so it is removed again rather than
    // set to empty.
    if (tmpPrima.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", tmpPrima);
    }
    QCOMPARE(messaggi.mostrati.size(), 1);
    // Documents could not be made, so the PDF goes straight into home and the message gives that
    // path.
    if (casaScrivibile) {
        const QStringList pdf = QDir(casa).entryList({u"*.pdf"_s});
        QCOMPARE(pdf.size(), 1);
        QVERIFY(messaggi.mostrati.first().contains(QDir(casa).filePath(pdf.first())));
    } else {
        QVERIFY2(messaggi.mostrati.first().contains(u"non \u00e8 stata stampata"_s),
                 qPrintable(messaggi.mostrati.first()));
    }
    // Failing to print loses no exercise.
    QCOMPARE(s.Esercizi, prima);
}

void TestStampa::networkPrinterAddress_data() {
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<QString>("host"); // empty: the program does not knock
    QTest::addColumn<int>("port");
    // A port given in the URI is used as it is.
    QTest::newRow("driverless, port given")
        << "ipp://127.0.0.1:8631/ipp/print"_ba << u"127.0.0.1"_s << 8631;
    // Without a port, ipp and ipps give 631, socket 9100 and lpd 515, as the rows below show.
    QTest::newRow("ipp, default port")
        << "ipp://stampante.scuola.it/ipp/print"_ba << u"stampante.scuola.it"_s << 631;
    QTest::newRow("ipps") << "ipps://10.0.0.7/ipp/print"_ba << u"10.0.0.7"_s << 631;
    QTest::newRow("raw socket") << "socket://192.168.1.20"_ba << u"192.168.1.20"_s << 9100;
    QTest::newRow("lpd") << "lpd://192.168.1.20/queue"_ba << u"192.168.1.20"_s << 515;
    // The IPv6 host comes back without its brackets.
    QTest::newRow("IPv6") << "ipp://[::1]:8000/ipp/print"_ba << u"::1"_s << 8000;
    // The rows from here down give no address, so nothing is tried: .local names, dnssd, usb,
    // file, empty and unparseable URIs.
    QTest::newRow("mDNS name") << "ipp://Aula.local:631/ipp/print"_ba << QString() << 0;
    QTest::newRow("found by name on the network")
        << "dnssd://Aula._ipp._tcp.local/?uuid=1"_ba << QString() << 0;
    QTest::newRow("USB") << "usb://Marca/Modello?serial=1"_ba << QString() << 0;
    QTest::newRow("file") << "file:///tmp/pagina.prn"_ba << QString() << 0;
    QTest::newRow("empty") << QByteArray() << QString() << 0;
    QTest::newRow("garbage") << "non è un indirizzo"_ba << QString() << 0;
}

void TestStampa::networkPrinterAddress() {
    QFETCH(QByteArray, uri);
    QFETCH(QString, host);
    QFETCH(int, port);
    // The result is tested for presence: empty means there is no host and port to knock at.
    const auto address = platform::NetworkAddressOf(uri);
    if (host.isEmpty()) {
        QVERIFY(!address);
    } else {
        QVERIFY(address);
        QCOMPARE(address->host, host);
        QCOMPARE(address->port, port);
    }
}

// A port nobody listens on does not answer, and the caller is not kept waiting; one that
// listens does.
void TestStampa::knockingAtAClosedPort() {
    // A TCP socket on loopback whose zeroed port leaves the system to choose one.
    const int aperto = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(aperto >= 0);
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof indirizzo;
    QCOMPARE(::bind(aperto, reinterpret_cast<sockaddr*>(&indirizzo), lunghezza), 0);
    QCOMPARE(::listen(aperto, 4), 0);
    // Reads back the port the system picked, so the test never depends on a fixed port being free.
    QCOMPARE(::getsockname(aperto, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza), 0);
    const int porta = ntohs(indirizzo.sin_port);
    // The listening port answers within the bound given as the second argument.
    QVERIFY(platform::Answers({u"127.0.0.1"_s, porta}, 1000));
    ::close(aperto);
    // Once the socket is closed, the same port does not answer, and the call returns within the
    // same bound rather than hanging.
    QVERIFY(!platform::Answers({u"127.0.0.1"_s, porta}, 1000));
}

void TestStampa::whyAPrinterWaits_data() {
    using Reason = platform::PrintOutcome::Reason;
    // state and reasons are the printer's state value and its comma-separated reasons, as text;
    // null arrays stand for values the printer did not give.
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("reasons");
    QTest::addColumn<Reason>("why");
    QTest::newRow("printing") << "4"_ba
                              << "none"_ba << Reason::None;
    // connecting-to-device is reported for every job, so it gives no reason to wait.
    QTest::newRow("reaching the printer, as every job does")
        << "4"_ba
        << "connecting-to-device"_ba << Reason::None;
    QTest::newRow("off (its backend says so)") << "4"_ba
                                               << "offline-report"_ba << Reason::Offline;
    QTest::newRow("shut down") << "3"_ba
                               << "shutdown-warning"_ba << Reason::Offline;
    QTest::newRow("out of paper") << "4"_ba
                                  << "media-empty-warning"_ba << Reason::NoPaper;
    // When paper is asked for and the printer is also offline, the missing paper is the reason
    // given.
    QTest::newRow("paper asked for, and off")
        << "4"_ba
        << "offline-report,media-needed"_ba << Reason::NoPaper;
    QTest::newRow("stopped") << "5"_ba
                             << "paused"_ba << Reason::Stopped;
    QTest::newRow("paper jammed") << "4"_ba
                                  << "media-jam-error"_ba << Reason::PaperJam;
    QTest::newRow("a door open") << "4"_ba
                                 << "door-open-error"_ba << Reason::DoorOpen;
    QTest::newRow("out of toner") << "4"_ba
                                  << "toner-empty-error"_ba << Reason::NoToner;
    QTest::newRow("out of ink") << "4"_ba
                                << "marker-supply-empty-error"_ba << Reason::NoToner;
    // A printer that gives neither value yields None.
    QTest::newRow("nothing said") << QByteArray() << QByteArray() << Reason::None;
}

void TestStampa::whyAPrinterWaits() {
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, reasons);
    QFETCH(platform::PrintOutcome::Reason, why);
    // Null arrays are passed as null pointers, so WhyNotPrinting sees values that are absent, not
    // empty strings.
    QCOMPARE(platform::WhyNotPrinting(state.isNull() ? nullptr : state.constData(),
                                      reasons.isNull() ? nullptr : reasons.constData()),
             why);
}

// The Windows spooler's word on a printer and on a job, as the program's reasons, and what the
// teacher is told then: the same words as for the print server's on Linux. Status and
// attributes are the printer's, `lavoro` the job's (0 for a job that says nothing).
void TestStampa::whatTheSpoolerSays_data() {
    namespace sp = platform::spooler;
    QTest::addColumn<quint32>("stato");
    QTest::addColumn<quint32>("attributi");
    QTest::addColumn<quint32>("lavoro");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("messaggio"); // a part of it; empty: nothing said
    using K = PrintOutcome::Kind;
    QTest::newRow("ready, the job printed")
        << 0u << 0u << sp::kJobPrinted << int(K::Printed) << QString();
    // Job flags combine by OR: complete and printed together still mean printed.
    QTest::newRow("ready, the job complete")
        << 0u << 0u << (sp::kJobComplete | sp::kJobPrinted) << int(K::Printed) << QString();
    // Low toner is a printer status that does not hold the page, so the page counts as printed.
    QTest::newRow("toner low: no reason to wait")
        << sp::kTonerLow << 0u << 0u << int(K::Printed) << QString();
    QTest::newRow("paused") << sp::kPaused << 0u << 0u << int(K::Waiting)
                            << u"La stampante è ferma"_s;
    QTest::newRow("offline") << sp::kOffline << 0u << 0u << int(K::Waiting)
                             << u"è spenta o scollegata"_s;
    QTest::newRow("set to work offline")
        << 0u << sp::kWorkOffline << 0u << int(K::Waiting) << u"è spenta o scollegata"_s;
    QTest::newRow("not available")
        << sp::kNotAvailable << 0u << 0u << int(K::Waiting) << u"è spenta o scollegata"_s;
    QTest::newRow("out of paper") << sp::kPaperOut << 0u << 0u << int(K::Waiting)
                                  << u"è senza carta"_s;
    // With both bits set, the jam is reported ahead of offline.
    QTest::newRow("paper jam, and off: the jam first")
        << (sp::kPaperJam | sp::kOffline) << 0u << 0u << int(K::Waiting)
        << u"ha la carta inceppata"_s;
    QTest::newRow("door open") << sp::kDoorOpen << 0u << 0u << int(K::Waiting)
                               << u"ha uno sportello aperto"_s;
    QTest::newRow("no toner") << sp::kNoToner << 0u << 0u << int(K::Waiting)
                              << u"è senza toner o inchiostro"_s;
    QTest::newRow("needs the user") << sp::kUserIntervention << 0u << 0u << int(K::Waiting)
                                    << u"chiede l'intervento di qualcuno"_s;
    QTest::newRow("error") << sp::kError << 0u << 0u << int(K::Waiting) << u"segnala un errore"_s;
    // The job's status is read as well as the printer's: a job in error gets the same words as a
    // printer in error.
    QTest::newRow("the job in error")
        << 0u << 0u << sp::kJobError << int(K::Waiting) << u"segnala un errore"_s;
    QTest::newRow("the job out of paper")
        << 0u << 0u << sp::kJobPaperOut << int(K::Waiting) << u"è senza carta"_s;
    // Blocked and deleted jobs end as Failed, not Waiting.
    QTest::newRow("the job blocked by the driver")
        << 0u << 0u << sp::kJobBlocked << int(K::Failed) << u"ha rifiutato la pagina"_s;
    QTest::newRow("the job deleted") << 0u << 0u << sp::kJobDeleted << int(K::Failed)
                                     << u"la stampa della pagina è stata annullata"_s;
}

void TestStampa::whatTheSpoolerSays() {
    namespace sp = platform::spooler;
    QFETCH(quint32, stato);
    QFETCH(quint32, attributi);
    QFETCH(quint32, lavoro);
    QFETCH(int, tipo);
    QFETCH(QString, messaggio);
    // OneLook reads the job and printer status once. Waiting with no reason is not an end state;
    // the next line turns it into Printed, as the watch would.
    sp::JobState esito = sp::OneLook(lavoro, stato, attributi);
    if (esito.kind == PrintOutcome::Kind::Waiting && esito.reason == PrintOutcome::Reason::None) {
        esito.kind = PrintOutcome::Kind::Printed; // nothing said while watched: handed over
    }
    QCOMPARE(int(esito.kind), tipo);
    StatoCondiviso s;
    TrentaEsercizi(s);
    StampanteFinta stampante({u"Courier New"_s});
    // Only kind, reason and queue are set, so the teacher's words come from the same messages the
    // Linux outcomes use.
    stampante.esito.kind = esito.kind;
    stampante.esito.reason = esito.reason;
    stampante.esito.queue = u"Aula"_s;
    DiceSoltanto(s, stampante, messaggio);
    // A printer status with kPendingDeletion refuses jobs; none of the rows' statuses does.
    QVERIFY(!sp::RefusesJobs(stato));
    QVERIFY(sp::RefusesJobs(stato | sp::kPendingDeletion));
}

int main(int argc, char* argv[]) {
    // This test's own printers: none. It never reaches the machine's real ones.
    qputenv("CUPS_SERVER", "/nonexistent/tabella-test/cups.sock");
    // CUPS_SERVER is set before the application exists, so the print support reads the unreachable
    // socket path from the start.
    QApplication app(argc, argv);
    TestStampa test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stampa.moc"
