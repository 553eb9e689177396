// Printing on Windows with no printer to print on: the page goes into a PDF in the user's
// Documents and the teacher is told where, in the same words as on Linux; a page asked for as
// a file is written there. Run under Wine with no print server (CUPS_SERVER points nowhere),
// so that Windows lists no printer.

#include "core/regoletabella.h"
#include "print/stampaesercizi.h"
#include "printing/systemprinter.h"
#include "stampantefinta.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
bool UnPdf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
}
} // namespace

class TestStampaWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noPrinterSavesAPdfInDocuments();
    void aPageAskedForAsAFile();
};

void TestStampaWindows::noPrinterSavesAPdfInDocuments() {
    QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(),
             qPrintable(QPrinterInfo::availablePrinterNames().join(u", ")));
    const QDir documenti(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QStringList prima = documenti.entryList({u"*.pdf"_s});
    StatoCondiviso s;
    TrentaEsercizi(s);
    const auto stampante = platform::SystemPrinter(stampa::kNomeLavoro);
    QVERIFY2(stampante->FontCount() > 0, "no fonts");
    MessaggiFinti messaggi;
    stampa::StampaEsercizi(s, *stampante, messaggi);

    QStringList nuovi = documenti.entryList({u"*.pdf"_s});
    for (const QString& vecchio : prima) {
        nuovi.removeAll(vecchio);
    }
    QCOMPARE(nuovi.size(), 1);
    const QString file = documenti.filePath(nuovi.first());
    QVERIFY(UnPdf(file));
    QCOMPARE(messaggi.mostrati.size(), 1);
    QVERIFY2(messaggi.mostrati.first().startsWith(u"Non c'\u00e8 nessuna stampante installata."_s),
             qPrintable(messaggi.mostrati.first()));
    QVERIFY2(messaggi.mostrati.first().contains(QDir::toNativeSeparators(file)) ||
                 messaggi.mostrati.first().contains(file),
             qPrintable(messaggi.mostrati.first()));
    QFile::remove(file);
}

void TestStampaWindows::aPageAskedForAsAFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"pagina.pdf"_s);
    StatoCondiviso s;
    TrentaEsercizi(s);
    const auto stampante = platform::SystemPrinter(stampa::kNomeLavoro, file);
    MessaggiFinti messaggi;
    stampa::StampaEsercizi(s, *stampante, messaggi);
    QVERIFY2(messaggi.mostrati.isEmpty(), qPrintable(messaggi.mostrati.join(u'\n')));
    QVERIFY(UnPdf(file));
}

QTEST_MAIN(TestStampaWindows)
#include "tst_stampa_windows.moc"
