// A school's policies on Windows: values written under SOFTWARE\Policies\Tabella\scansione by
// Windows' own reg.exe (as a technician's script or Group Policy would), the machine's and the
// user's, come before the user's settings file, the machine's before the user's; a time as a
// DWORD counts in tenths of a second; the settings window shows them greyed.

#include "input/impostazioni.h"
#include "registro_windows.h"
#include "start/finestraimpostazioni.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kMacchina = u"HKLM\\SOFTWARE\\Policies\\Tabella"_s;
const QString kUtente = u"HKCU\\SOFTWARE\\Policies\\Tabella"_s;

bool Aggiungi(const QString& radice, const QString& nome, const QString& tipo,
              const QString& dato) {
    return Reg({u"add"_s, radice + u"\\scansione"_s, u"/v"_s, nome, u"/t"_s, tipo, u"/d"_s, dato,
                u"/f"_s});
}

} // namespace

class TestPoliticheWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        Reg({u"delete"_s, kMacchina, u"/f"_s});
        Reg({u"delete"_s, kUtente, u"/f"_s});
    }
    void policiesComeFirst();
};

void TestPoliticheWindows::policiesComeFirst() {
    QTemporaryDir sistema, utente;
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, sistema.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, utente.path());
    QVERIFY(QDir().mkpath(utente.filePath(u"Tabella"_s)));
    QFile mio(utente.filePath(u"Tabella/tabella.ini"_s));
    QVERIFY(mio.open(QIODevice::WriteOnly));
    mio.write("[scansione]\r\nmodo=manuale\r\nscansione=3.0\r\ncornice=12\r\nvoce=true\r\n");
    mio.close();
    QVERIFY(Aggiungi(kUtente, u"modo"_s, u"REG_SZ"_s, u"passo"_s));
    QVERIFY(Aggiungi(kMacchina, u"modo"_s, u"REG_SZ"_s, u"automatica"_s));
    QVERIFY(Aggiungi(kMacchina, u"scansione"_s, u"REG_DWORD"_s, u"25"_s));
    QVERIFY(Aggiungi(kUtente, u"gruppi"_s, u"REG_DWORD"_s, u"1"_s));
    QVERIFY(Aggiungi(kUtente, u"voce"_s, u"REG_DWORD"_s, u"0"_s));

    const ingresso::ImpostazioniScansione v = ingresso::ImpostazioniDelProgramma();
    QCOMPARE(v.modo, ingresso::ModoScansione::Automatica);
    QCOMPARE(v.tempi.scansione, 2500);
    QVERIFY(v.gruppi);
    QVERIFY(!v.voce);
    QCOMPARE(v.cornice, 12); // the user's own

    const ingresso::ImpostazioniDellaScuola scuola =
        ingresso::ImpostazioniDellaScuolaDelProgramma();
    QSettings file(mio.fileName(), QSettings::IniFormat);
    FinestraImpostazioni finestra(v, file);
    finestra.Blocca(scuola);
    const auto etichette = finestra.findChildren<QLabel*>();
    QVERIFY(std::any_of(etichette.begin(), etichette.end(), [](QLabel* l) {
        return l->text() == u"Modo di scansione (impostato dalla scuola)"_s;
    }));
    QVERIFY(std::any_of(etichette.begin(), etichette.end(), [](QLabel* l) {
        return l->text().startsWith(u"Tempo di scansione"_s) &&
               l->text().endsWith(u"(impostato dalla scuola)"_s);
    }));
    QCOMPARE(finestra.Valori().modo, ingresso::ModoScansione::Automatica);
}

QTEST_MAIN(TestPoliticheWindows)
#include "tst_politiche_windows.moc"
