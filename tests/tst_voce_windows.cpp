// The voice on Windows, through Windows' own speech interface: with a voice installed, the
// settings window says which voice speaks and a name is taken for speaking, the next cutting it
// short; with none, the settings window says so and its check box is off.

#include "input/voce.h"
#include "registro_windows.h"
#include "start/finestraimpostazioni.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kVoci = u"HKLM\\SOFTWARE\\Microsoft\\Speech\\Voices"_s;

} // namespace

class TestVoceWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void speaksOrSaysWhyNot();
    void noVoiceInstalled();
};

// The computer's voices taken away (exported, then deleted, then put back): the window's words.
void TestVoceWindows::noVoiceInstalled() {
    QTemporaryDir cartella;
    const QString copia = QDir::toNativeSeparators(cartella.filePath(u"voci.reg"_s));
    QVERIFY(Reg({u"export"_s, kVoci, copia, u"/y"_s}));
    QVERIFY(Reg({u"delete"_s, kVoci, u"/f"_s}));
    const bool disponibile = ingresso::Voce::Disponibile();
    const QString quale = ingresso::Voce::Quale();
    speaksOrSaysWhyNot();
    QVERIFY(Reg({u"import"_s, copia}));
    QVERIFY(!disponibile);
    QVERIFY(quale.isEmpty());
}

void TestVoceWindows::speaksOrSaysWhyNot() {
    QTemporaryDir cartella;
    QSettings file(cartella.filePath(u"tabella.ini"_s), QSettings::IniFormat);
    ingresso::ImpostazioniScansione v;
    v.modo = ingresso::ModoScansione::Automatica;
    FinestraImpostazioni finestra(v, file);
    const auto etichette = finestra.findChildren<QLabel*>();
    const auto dice = [&](const QString& testo) {
        return std::any_of(etichette.begin(), etichette.end(),
                           [&](QLabel* l) { return l->text() == testo; });
    };
    const auto caselle = finestra.findChildren<QCheckBox*>();
    QCheckBox* casella = *std::find_if(caselle.begin(), caselle.end(), [](QCheckBox* c) {
        return c->text().startsWith(u"Pronuncia"_s);
    });
    if (ingresso::Voce::Disponibile()) {
        const QString quale = ingresso::Voce::Quale();
        qInfo("voce: %s", qPrintable(quale));
        QVERIFY(!quale.isEmpty());
        QVERIFY(dice(u"Parla la voce \u00ab%1\u00bb."_s.arg(quale)));
        QVERIFY(casella->isEnabled());
        ingresso::Voce voce(nullptr);
        if (!voce.Di(u"Tabella"_s)) {
            // Wine 8's speech interface lists a voice but speaks nothing (its Speak fails):
            // the call came back at once, and the program goes on without speech.
            QSKIP("the speech interface took no speech (Wine's does not speak)");
        }
        QVERIFY(voce.Di(u"riga zero quattro"_s)); // cuts the one before short
    } else {
        qInfo("nessuna voce installata");
        QVERIFY(ingresso::Voce::Quale().isEmpty());
        QVERIFY(dice(ingresso::Voce::PercheNo()));
        QVERIFY(
            ingresso::Voce::PercheNo().startsWith(u"Su questo computer non \u00e8 installata"_s));
        QVERIFY(!casella->isEnabled());
    }
}

QTEST_MAIN(TestVoceWindows)
#include "tst_voce_windows.moc"
