// The printer's state as Windows' spooler reports it, under Wine, with a private print server
// whose one queue the script (code_wine.sh) has made ready, stopped, rejecting or unreachable:
// the page of thirty exercises is printed as the program prints it, and what the teacher is
// told must contain TABELLA_ATTESO (empty: nothing is said, the page went to the printer).

#include "core/regoletabella.h"
#include "print/stampaesercizi.h"
#include "printing/systemprinter.h"
#include "stampantefinta.h"

#include <QPrinterInfo>
#include <QTest>
#include <vector>

// clang-format off
#include <windows.h>
#include <winspool.h>
// clang-format on

using namespace Qt::StringLiterals;

class TestCodaWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whatTheTeacherIsTold();
};

void TestCodaWindows::whatTheTeacherIsTold() {
    const QString atteso = qEnvironmentVariable("TABELLA_ATTESO");
    // What the spooler says of the default printer, for the record.
    std::wstring nome = QPrinterInfo::defaultPrinter().printerName().toStdWString();
    HANDLE h = nullptr;
    QVERIFY(OpenPrinterW(nome.data(), &h, nullptr));
    DWORD serve = 0;
    GetPrinterW(h, 2, nullptr, 0, &serve);
    std::vector<BYTE> b(serve);
    QVERIFY(serve > 0 && GetPrinterW(h, 2, b.data(), serve, &serve));
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(b.data());
    qInfo("stampante: %s, stato 0x%lx, attributi 0x%lx", qPrintable(QString::fromStdWString(nome)),
          info->Status, info->Attributes);
    const quint32 stato = info->Status;
    ClosePrinter(h);
    QCOMPARE(stato, qEnvironmentVariable("TABELLA_STATO").toUInt()); // what the script expects
    StatoCondiviso s;
    TrentaEsercizi(s);
    const auto stampante = platform::SystemPrinter(stampa::kNomeLavoro);
    MessaggiFinti messaggi;
    stampa::StampaEsercizi(s, *stampante, messaggi);
    qInfo("detto: %s",
          messaggi.mostrati.isEmpty() ? "niente" : qPrintable(messaggi.mostrati.join(u" | ")));
    if (atteso.isEmpty()) {
        QVERIFY(messaggi.mostrati.isEmpty());
    } else {
        QCOMPARE(messaggi.mostrati.size(), 1);
        QVERIFY(messaggi.mostrati.first().contains(atteso));
    }
}

QTEST_MAIN(TestCodaWindows)
#include "tst_coda_windows.moc"
