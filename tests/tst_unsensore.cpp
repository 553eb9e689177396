// One switch on the program's own windows, headless, on a clock of the test's own: which
// button each automatic step highlights (the switched-off ones skipped, the two-button arrays
// back and forth), a new panel starting the scan again on its first button after the pause,
// the switch confirming what Enter confirms, step scanning's presses and dwell, inverse
// scanning's hold and release, and the teacher's windows left alone.

#include "casofinto.h"
#include "controlli.h"
#include "esercizio.h"
#include "input/interruttore.h"
#include "shared/icona.h"
#include "start/finestraimpostazioni.h"
#include "start/programma.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

using namespace Qt::StringLiterals;
using ingresso::ModoScansione;

namespace {

QString NomeFuoco() {
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w->objectName() : QString();
}

// The switch's key going down or up, as the desktop delivers it to the active window.
void SensoreGiu(bool giu) {
    QWindow* w = QApplication::activeWindow()->windowHandle();
    QTest::simulateEvent(w, giu, Qt::Key_F8, Qt::NoModifier, QString(), false);
}

// A press of the switch's key.
void Sensore() {
    SensoreGiu(true);
    SensoreGiu(false);
}

struct UnSensore {
    explicit UnSensore(ModoScansione modo, int tenuta = 0,
                       const std::function<void(ingresso::ImpostazioniScansione&)>& altro = {})
        : p(std::make_unique<CasoFinto>(InOrdine())) {
        platform::Form::SetProgramIcon(IconaProgramma());
        ingresso::ImpostazioniScansione v;
        v.modo = modo;
        v.tempi.scansione = 1000;
        v.tempi.pausaPrimo = 500;
        v.tempi.giri = 0;
        v.tempi.tenuta = tenuta;
        v.tempi.sosta = 2000;
        if (altro) {
            altro(v);
        }
        p.ImpostaScansione(v);
        if (p.interruttore) {
            p.interruttore->UsaOrologio([this] { return adesso; });
        }
        if (p.puntamento) {
            p.puntamento->UsaOrologio([this] { return adesso; });
        }
        p.Avvia();
        ok = QTest::qWaitForWindowActive(p.frmInizio.Window());
    }
    // The clock runs on by `ms`; every step due meanwhile is made.
    void Aspetta(qint64 ms) {
        adesso += ms;
        if (p.interruttore) {
            p.interruttore->Avanza();
        }
        if (p.puntamento) {
            p.puntamento->Avanza();
        }
    }
    // The buttons highlighted by the next `passi` steps, one scan time apart.
    QString Passi(int passi) {
        QStringList visti;
        for (int i = 0; i < passi; ++i) {
            Aspetta(1000);
            visti << NomeFuoco();
        }
        return visti.join(u' ');
    }
    // Into the exercise screen by the switch alone: table 10 highlighted first, then "Vai".
    bool AlleTabelle() {
        Aspetta(0);
        Sensore(); // the table of 0
        Aspetta(1000);
        Sensore(); // "Vai", highlighted first among the commands
        return QTest::qWaitForWindowActive(p.frmOperativo.Window());
    }
    qint64 adesso = 0;
    Programma p;
    bool ok = false;
};

} // namespace

class TestUnSensore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void automaticSteps();
    void newPanelStartsOver();
    void stepScanning();
    void inverseScanning();
    void chosenAgainAtOnce();
    void groupsOnTheScreens();
    void pointerDwell();
    void twoLearnedSwitches();
    void teachersWindowIsNotScanned();
    void learningTheTwoSwitches();
    void schoolLocksInTheWindow();
    void switchHeldWhileTheKeyboardLeaves_data();
    void switchHeldWhileTheKeyboardLeaves();
    void clickBehindAWaitingWindow_data();
    void clickBehindAWaitingWindow();
};

// The start screen's tables, then the keypad during an exercise: "Invio" is off while the row
// waits, and "Nuova Tabella" and "Esco" are off, so the steps wrap from "Cancella" to "0".
void TestUnSensore::automaticSteps() {
    UnSensore u(ModoScansione::Automatica);
    QVERIFY(u.ok);
    QCOMPARE(NomeFuoco(), u"Option1(0)"_s);
    u.Aspetta(1400);
    QCOMPARE(NomeFuoco(), u"Option1(0)"_s); // the first button waits the pause too
    QCOMPARE(u.Passi(2), u"Option1(1) Option1(2)"_s);
    Sensore(); // the table of 2
    QCOMPARE(u.p.frmInizio.Label1().Caption(), u"Tabella del 2"_s);
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    u.Aspetta(500);
    QCOMPARE(u.Passi(4), u"Option2(1) Option2(2) Option2(0) Option2(1)"_s);
    Sensore(); // "Ripristina": back to the tables
    QCOMPARE(NomeFuoco(), u"Option1(0)"_s);

    u.Aspetta(1400);
    Sensore(); // the table of 0
    u.Aspetta(1400);
    Sensore(); // "Vai"
    FrmOperativo& f = u.p.frmOperativo;
    QVERIFY(QTest::qWaitForWindowActive(f.Window()));
    QCOMPARE(FuocoIn(f), u"Option1(0)"_s);
    u.Aspetta(500); // the pause
    // The steps follow the keypad's switched-on buttons, and only those, wrapping round.
    f.Option1(12).SetEnabled(false);
    f.Option1(11).SetEnabled(false);
    QCOMPARE(u.Passi(12), u"Option1(1) Option1(2) Option1(3) Option1(4) Option1(5) Option1(6) "
                          u"Option1(7) Option1(8) Option1(9) Option1(10) Option1(0) Option1(1)"_s);
    f.Option1(11).SetEnabled(true);
    f.Option1(13).SetEnabled(true);
    QVERIFY(f.Option1(9).SetFocus());
    QCOMPARE(u.Passi(5), u"Option1(10) Option1(11) Option1(13) Option1(0) Option1(1)"_s);
    QCOMPARE(u.p.interruttore->Fatto().count(u'C'), 4);
}

// A wrong answer brings the help offer: the scan starts again on "SI" with the pause, and goes
// back and forth between "SI" and "NO"; the switch on "NO" answers it.
void TestUnSensore::newPanelStartsOver() {
    UnSensore u(ModoScansione::Automatica);
    QVERIFY(u.AlleTabelle());
    FrmOperativo& f = u.p.frmOperativo;
    const QString giusta = RispostaAttesa(u.p.stato, f);
    Digita(f, giusta == u"1"_s ? u"2"_s : u"1"_s);
    QVERIFY(f.Option1(11).SetFocus()); // "Invio" with a wrong answer
    u.Aspetta(500);
    Sensore();
    QCOMPARE(RiquadroDavanti(f), u"fraAiuto"_s);
    QCOMPARE(FuocoIn(f), u"Option3(0)"_s);
    u.Aspetta(1400);
    QCOMPARE(FuocoIn(f), u"Option3(0)"_s); // 1.5 s with the pause
    QCOMPARE(u.Passi(3), u"Option3(1) Option3(0) Option3(1)"_s);
    Sensore(); // "NO": try again
    QCOMPARE(RiquadroDavanti(f), u"fraTastierino"_s);
}

// Each press a step; with no press for the dwell time the highlighted button is chosen, once.
void TestUnSensore::stepScanning() {
    UnSensore u(ModoScansione::Passo);
    QVERIFY(u.ok);
    u.Aspetta(10000);
    QCOMPARE(NomeFuoco(), u"Option1(0)"_s); // nothing is chosen before a press
    for (int i = 0; i < 3; ++i) {
        Sensore();
        u.Aspetta(500);
    }
    QCOMPARE(NomeFuoco(), u"Option1(3)"_s);
    u.Aspetta(1400);
    QCOMPARE(u.p.frmInizio.Label1().Caption(), u"Tabella "_s);
    u.Aspetta(100); // 2 s since the last press
    QCOMPARE(u.p.frmInizio.Label1().Caption(), u"Tabella del 3"_s);
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    u.Aspetta(10000);
    QCOMPARE(u.p.interruttore->Fatto(), u"PPPC"_s);
}

// The highlight stays still until the switch goes down, moves every scan time while it is
// held, and the button highlighted when it is let go is chosen.
void TestUnSensore::inverseScanning() {
    UnSensore u(ModoScansione::Inversa);
    QVERIFY(u.ok);
    u.Aspetta(5000);
    QCOMPARE(NomeFuoco(), u"Option1(0)"_s);
    SensoreGiu(true);
    QCOMPARE(u.Passi(3), u"Option1(1) Option1(2) Option1(3)"_s);
    QCOMPARE(u.p.frmInizio.Label1().Caption(), u"Tabella "_s);
    SensoreGiu(false);
    QCOMPARE(u.p.frmInizio.Label1().Caption(), u"Tabella del 3"_s);
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    u.Aspetta(5000);
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    QCOMPARE(u.p.interruttore->Fatto(), u"PPPC"_s);
}

// A table chosen, "Vai", a table done and "Esco": back on the start screen the table is chosen
// again at once, with no step between. The first choices' key ups went where the focus went
// (the commands, the exercise screen); their arrays were freed all the same, so this choice is
// not swallowed as a repeat. Inverse scanning makes no step by itself.
void TestUnSensore::chosenAgainAtOnce() {
    UnSensore u(ModoScansione::Inversa);
    QVERIFY(u.ok);
    u.Aspetta(1000);
    Sensore(); // the table of 0
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    u.Aspetta(1000);
    Sensore(); // "Vai"
    FrmOperativo& f = u.p.frmOperativo;
    QVERIFY(QTest::qWaitForWindowActive(f.Window()));
    RispondiFinoA(f, u.p.stato, 10);
    QVERIFY(f.Option1(13).SetFocus());
    u.Aspetta(1000);
    Sensore(); // "Esco"
    u.p.frmInizio.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(u.p.frmInizio.Window()));
    QCOMPARE(NomeFuoco(), u"Option1(0)"_s);
    u.Aspetta(1000);
    Sensore(); // the table of 0 again
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    QCOMPARE(u.p.interruttore->Fatto(), u"CCCC"_s);
}

// The frame around the highlighted group, where it shows; empty when none shows.
QRect CorniceDelGruppo(platform::Form& f) {
    auto* c = f.Window()->findChild<QWidget*>(u"tabella_cornice_gruppo"_s);
    return c != nullptr && c->isVisible() ? c->geometry() : QRect();
}

// Where buttons `da` to `a` of an array lie together in their window.
QRect Attorno(platform::Form& f, const QString& schiera, int da, int a) {
    QRect r;
    for (int i = da; i <= a; ++i) {
        QWidget* w = f.Ctl(schiera, i).Widget();
        r |= QRect(w->mapTo(f.Window(), QPoint()), w->size());
    }
    return r;
}

// Scanning by groups on the start screen and the keypad: the rows of tables and the commands'
// column, a row entered and a table chosen in it, the commands entered, then the keypad's rows
// (the row of Cancella and Invio a group of one while Invio is off: chosen at once), and a
// round of a row with nothing chosen going back to the rows. The frame goes round the group.
void TestUnSensore::groupsOnTheScreens() {
    UnSensore u(ModoScansione::Automatica, 0,
                [](ingresso::ImpostazioniScansione& v) { v.gruppi = true; });
    QVERIFY(u.ok);
    FrmInizio& inizio = u.p.frmInizio;
    QVERIFY(u.p.interruttore->Stato().SuiGruppi());
    QCOMPARE(CorniceDelGruppo(inizio), Attorno(inizio, u"Option1"_s, 0, 2));
    u.Aspetta(500); // the pause
    QCOMPARE(u.Passi(5), u"Option1(3) Option1(6) Option1(9) Option2(0) Option1(0)"_s);
    QCOMPARE(CorniceDelGruppo(inizio), Attorno(inizio, u"Option1"_s, 0, 2));
    u.Aspetta(1000);
    QCOMPARE(CorniceDelGruppo(inizio), Attorno(inizio, u"Option1"_s, 3, 5));
    Sensore(); // into the row of 13, 14 and 15
    QVERIFY(!u.p.interruttore->Stato().SuiGruppi());
    QCOMPARE(CorniceDelGruppo(inizio), QRect());
    QCOMPARE(NomeFuoco(), u"Option1(3)"_s);
    u.Aspetta(500);
    QCOMPARE(u.Passi(1), u"Option1(4)"_s);
    Sensore(); // the table of 4
    QCOMPARE(inizio.Label1().Caption(), u"Tabella del 4"_s);
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    QCOMPARE(CorniceDelGruppo(inizio), Attorno(inizio, u"Option2"_s, 0, 2));
    u.Aspetta(1400);
    Sensore(); // into the commands
    Sensore(); // too soon after: ignored
    u.Aspetta(400);
    Sensore(); // "Vai"
    FrmOperativo& f = u.p.frmOperativo;
    QVERIFY(QTest::qWaitForWindowActive(f.Window()));
    QCOMPARE(u.p.interruttore->Fatto(), u"GGGGGGEPCEC"_s);

    // The keypad: "Invio", "Nuova Tabella" and "Esco" are off.
    QCOMPARE(FuocoIn(f), u"Option1(0)"_s);
    QCOMPARE(CorniceDelGruppo(f), Attorno(f, u"Option1"_s, 0, 4));
    u.Aspetta(500);
    QCOMPARE(u.Passi(3), u"Option1(5) Option1(10) Option1(0)"_s);
    u.Aspetta(1000);
    Sensore(); // into the row of 5 to 9
    u.Aspetta(500);
    QCOMPARE(u.Passi(5), u"Option1(6) Option1(7) Option1(8) Option1(9) Option1(5)"_s);
    QVERIFY(u.p.interruttore->Stato().SuiGruppi()); // a round, nothing chosen: the rows again
    QCOMPARE(CorniceDelGruppo(f), Attorno(f, u"Option1"_s, 5, 9));
    Digita(f, u"1"_s);
    QCOMPARE(Accesi(f, u"Option1", 14), u"0 1 2 3 4 5 6 7 8 9 10 11"_s);
    QCOMPARE(u.Passi(1), u"Option1(10)"_s);
    QCOMPARE(CorniceDelGruppo(f), Attorno(f, u"Option1"_s, 10, 11)); // "Invio" on now
    f.Option1(11).SetEnabled(false);
    Sensore(); // a group of one: "Cancella" at once
    QCOMPARE(f.lblRisultato(0).Caption(), u"?"_s);
    QCOMPARE(u.p.interruttore->Fatto().mid(11), u"GGGGEPPPPPGEC"_s);

    // "Esco" at the end of the table, where the digits are off (one group left: a button at a
    // time); back on the start screen the scan goes on by groups.
    RispondiFinoA(f, u.p.stato, 10);
    QVERIFY(f.Option1(13).SetFocus());
    QVERIFY(!u.p.interruttore->Stato().SuiGruppi());
    SensoreGiu(true); // "Esco"
    inizio.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(inizio.Window()));
    SensoreGiu(false);
    QVERIFY(u.p.interruttore->Stato().SuiGruppi());
    QCOMPARE(CorniceDelGruppo(inizio), Attorno(inizio, u"Option1"_s, 0, 2));
    u.Aspetta(500);
    QCOMPARE(u.Passi(2), u"Option1(3) Option1(6)"_s);
}

// By pointer dwell, with no click: the pointer resting on a table fills it for the dwell time
// and chooses it; resting on longer chooses nothing more; the menu bar does not fill; wandering
// off the button by less than the tolerance keeps the fill; then "Vai".
void TestUnSensore::pointerDwell() {
    UnSensore u(ModoScansione::Puntamento, 0, [](ingresso::ImpostazioniScansione& v) {
        v.sostaPuntatore = 1000;
        v.tolleranza = 15;
    });
    QVERIFY(u.ok);
    QVERIFY(!u.p.interruttore);
    FrmInizio& inizio = u.p.frmInizio;
    QWidget* finestra = inizio.Window();
    // The pointer's moves as the desktop delivers them, to the window.
    const auto sopra = [&](QWidget* w, QPoint spostamento = {}) {
        QTest::mouseMove(finestra->windowHandle(),
                         w->mapTo(finestra, w->rect().center()) + spostamento);
    };
    QWidget* tredici = inizio.Option1(3).Widget();
    sopra(tredici);
    u.Aspetta(500);
    QVERIFY(qAbs(u.p.puntamento->Riempimento() - 0.5) < 0.01);
    QCOMPARE(finestra->findChild<QWidget*>(u"tabella_riempimento"_s)->geometry(),
             QRect(tredici->mapTo(finestra, QPoint()), tredici->size()));
    sopra(tredici, {0, tredici->height() / 2 + 10}); // off the edge, within the tolerance
    u.Aspetta(499);
    QCOMPARE(inizio.Label1().Caption(), u"Tabella "_s);
    u.Aspetta(1);
    QCOMPARE(inizio.Label1().Caption(), u"Tabella del 3"_s);
    u.Aspetta(5000);
    QCOMPARE(u.p.puntamento->Premuti(), QStringList{u"Option1(3)"_s});
    QTest::mouseMove(finestra->windowHandle(), QPoint(20, 5)); // the menu bar
    u.Aspetta(3000);
    QCOMPARE(u.p.puntamento->Premuti().size(), 1);
    sopra(inizio.Option2(0).Widget());
    u.Aspetta(1000);
    FrmOperativo& f = u.p.frmOperativo;
    QVERIFY(QTest::qWaitForWindowActive(f.Window()));
    QCOMPARE(u.p.puntamento->Premuti(), (QStringList{u"Option1(3)"_s, u"Option2(0)"_s}));
    // The keypad: a digit, and "Invio" switched on by it.
    QWidget* cifra = f.Option1(1).Widget();
    QTest::mouseMove(f.Window()->windowHandle(), cifra->mapTo(f.Window(), cifra->rect().center()));
    u.Aspetta(1000);
    QCOMPARE(u.p.stato.Risposta, u"1"_s);
}

// Manual scanning with two learned switches besides Space and Enter: F7 steps as Space does,
// the right mouse button chooses as Enter does; Space still steps, and a left click still
// presses the button under the pointer.
void TestUnSensore::twoLearnedSwitches() {
    UnSensore u(ModoScansione::Manuale, 0, [](ingresso::ImpostazioniScansione& v) {
        v.avanza = 118; // F7
        v.sceglie = 2;  // the right mouse button
    });
    QVERIFY(u.ok);
    QVERIFY(u.p.dueSensori);
    QWindow* w = QApplication::activeWindow()->windowHandle();
    const auto f7 = [w] {
        QTest::simulateEvent(w, true, Qt::Key_F7, Qt::NoModifier, QString(), false);
        QTest::simulateEvent(w, false, Qt::Key_F7, Qt::NoModifier, QString(), false);
    };
    f7();
    f7();
    QCOMPARE(NomeFuoco(), u"Option1(2)"_s);
    QTest::keyClick(w, Qt::Key_Space);
    QCOMPARE(NomeFuoco(), u"Option1(3)"_s);
    FrmInizio& inizio = u.p.frmInizio;
    // Clicks as the desktop delivers them, to the window.
    const auto clic = [w, &inizio](QWidget* b, Qt::MouseButton pulsante) {
        const QPoint dove = b->mapTo(inizio.Window(), b->rect().center());
        QTest::mouseClick(w, pulsante, Qt::NoModifier, dove);
    };
    clic(inizio.Option1(10).Widget(), Qt::RightButton); // over another table: the focused one
    QCOMPARE(inizio.Label1().Caption(), u"Tabella del 3"_s);
    QCOMPARE(NomeFuoco(), u"Option2(0)"_s);
    clic(inizio.Option2(1).Widget(), Qt::LeftButton); // "Ripristina", clicked as ever
    QCOMPARE(NomeFuoco(), u"Option1(0)"_s);
}

// The settings window is the teacher's: its keys reach it, the scan leaves it alone.
void TestUnSensore::teachersWindowIsNotScanned() {
    UnSensore u(ModoScansione::Automatica);
    QVERIFY(u.ok);
    QTemporaryDir cartella;
    QSettings file(cartella.filePath(u"tabella.ini"_s), QSettings::IniFormat);
    FinestraImpostazioni finestra(u.p.impostazioni, file, u.p.frmInizio.Window());
    finestra.show();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    const QString prima = u.p.interruttore->Fatto();
    QTest::simulateEvent(finestra.windowHandle(), true, Qt::Key_Escape, Qt::NoModifier, {}, false);
    QTest::simulateEvent(finestra.windowHandle(), false, Qt::Key_Escape, Qt::NoModifier, {}, false);
    QVERIFY(!finestra.isVisible()); // Escape reached the window: it is closed
    QCOMPARE(u.p.interruttore->Fatto(), prima);
}

// The settings window learns manual scanning's two switches: a key for "avanza", a mouse
// button for "sceglie"; a code the other switch already has is refused, saying so. The trial
// strip steps and chooses with them; OK writes them.
void TestUnSensore::learningTheTwoSwitches() {
    UnSensore u(ModoScansione::Manuale);
    QVERIFY(u.ok);
    QTemporaryDir cartella;
    QSettings file(cartella.filePath(u"tabella.ini"_s), QSettings::IniFormat);
    FinestraImpostazioni finestra(u.p.impostazioni, file, u.p.frmInizio.Window());
    finestra.show();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    const auto pulsante = [&](const QString& testo) {
        const auto tutti = finestra.findChildren<QPushButton*>();
        auto* b = *std::find_if(tutti.begin(), tutti.end(),
                                [&](QPushButton* p) { return p->text() == testo; });
        return b;
    };
    QWindow* w = finestra.windowHandle();
    pulsante(u"Impara \u00abavanza\u00bb"_s)->click();
    QTest::keyClick(w, Qt::Key_F7);
    pulsante(u"Impara \u00absceglie\u00bb"_s)->click();
    QWidget* dentro = pulsante(u"Dimentica i due sensori"_s);
    QTest::mouseClick(w, Qt::RightButton, {}, dentro->mapTo(&finestra, QPoint(2, 2)));
    QCOMPARE(finestra.Valori().avanza, 118);
    QCOMPARE(finestra.Valori().sceglie, 2);
    pulsante(u"Impara \u00absceglie\u00bb"_s)->click();
    QTest::keyClick(w, Qt::Key_F7); // already "avanza"
    QCOMPARE(finestra.Valori().sceglie, 2);
    const auto etichette = finestra.findChildren<QLabel*>();
    QVERIFY(std::any_of(etichette.begin(), etichette.end(), [](QLabel* l) {
        return l->text().startsWith(u"F7 \u00e8 gi\u00e0 l'altro sensore"_s);
    }));

    const auto figli = finestra.findChildren<QWidget*>();
    auto* prova =
        static_cast<AnteprimaScansione*>(*std::find_if(figli.begin(), figli.end(), [](QWidget* f) {
            return f->accessibleName() == u"Prova della scansione"_s;
        }));
    prova->setFocus();
    QTest::keyClick(w, Qt::Key_F7);
    QCOMPARE(prova->Evidenziato(), 1);
    QTest::mouseClick(prova, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(prova->Scelto(), u"Due"_s);

    finestra.accept();
    QCOMPARE(file.value(u"scansione/avanza"_s).toInt(), 118);
    QCOMPARE(file.value(u"scansione/sceglie"_s).toInt(), 2);
}

// The settings a school locked are greyed, say so, and keep the school's values, even through
// "Valori predefiniti"; the others change as ever.
void TestUnSensore::schoolLocksInTheWindow() {
    UnSensore u(ModoScansione::Manuale);
    QVERIFY(u.ok);
    QTemporaryDir cartella;
    QSettings file(cartella.filePath(u"tabella.ini"_s), QSettings::IniFormat);
    FinestraImpostazioni finestra(u.p.impostazioni, file, u.p.frmInizio.Window());
    ingresso::ImpostazioniDellaScuola scuola;
    scuola.valori.modo = ModoScansione::Automatica;
    scuola.valori.gruppi = true;
    scuola.valori.voce = true;
    scuola.bloccate = {u"modo"_s, u"gruppi"_s, u"voce"_s};
    finestra.Blocca(scuola);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    QCOMPARE(finestra.Valori().modo, ModoScansione::Automatica);
    QVERIFY(finestra.Valori().gruppi);
    const auto etichette = finestra.findChildren<QLabel*>();
    const auto dice = [&](const QString& testo) {
        return std::any_of(etichette.begin(), etichette.end(),
                           [&](QLabel* l) { return l->text() == testo; });
    };
    QVERIFY(dice(u"Modo di scansione (impostato dalla scuola)"_s));
    QVERIFY(dice(u"Scansione con un sensore (impostato dalla scuola)"_s));
    QVERIFY(dice(u"Sensore"_s)); // not locked
    const auto caselle = finestra.findChildren<QCheckBox*>();
    QCheckBox* voce = *std::find_if(caselle.begin(), caselle.end(), [](QCheckBox* c) {
        return c->text().startsWith(u"Pronuncia"_s);
    });
    QVERIFY(voce->text().endsWith(u" (impostato dalla scuola)"_s));
    QVERIFY(!voce->isEnabled() && voce->isChecked());
    const auto combo = finestra.findChildren<QComboBox*>();
    QVERIFY(std::none_of(combo.begin(), combo.end(), [](QComboBox* c) {
        return c->isEnabled() && c->currentText().startsWith(u"Scansione automatica"_s);
    }));
    const auto bottoni = finestra.findChildren<QPushButton*>();
    (*std::find_if(bottoni.begin(), bottoni.end(), [](QPushButton* b) {
        return b->text() == u"Valori predefiniti"_s;
    }))->click();
    QCOMPARE(finestra.Valori().modo, ModoScansione::Automatica);
    QVERIFY(finestra.Valori().gruppi && finestra.Valori().voce);
    QCOMPARE(finestra.Valori().cornice, ingresso::ImpostazioniScansione().cornice);
}

// The switch goes down, and the keyboard goes to another program: its release will not come
// here, and the press must not count by itself later, nor choose what the highlight reached.
void TestUnSensore::switchHeldWhileTheKeyboardLeaves_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("tenuta");
    QTest::addColumn<int>("tenuto");    // ms held before the keyboard leaves
    QTest::addColumn<QString>("fatto"); // in the 3 s that follow: the automatic scan goes on
    QTest::newRow("automatic: before the hold time is done")
        << int(ModoScansione::Automatica) << 500 << 200 << u"PP"_s;
    QTest::newRow("inverse: after a step") << int(ModoScansione::Inversa) << 0 << 1500 << u"P"_s;
}

void TestUnSensore::switchHeldWhileTheKeyboardLeaves() {
    QFETCH(int, modo);
    QFETCH(int, tenuta);
    QFETCH(int, tenuto);
    QFETCH(QString, fatto);
    UnSensore u(ModoScansione(modo), tenuta);
    QVERIFY(u.ok);
    u.Aspetta(0);
    SensoreGiu(true);
    u.Aspetta(tenuto);
    QApplicationStateChangeEvent via(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &via);
    u.Aspetta(3000);
    QCOMPARE(u.p.interruttore->Fatto(), fatto);
    QCOMPARE(u.p.frmInizio.Label1().Caption(), u"Tabella "_s);
}

// A message waits for an answer and Qt blocks the other windows: a switch that clicks over the
// start screen behind it still answers the message; so does its key, when the desktop still
// sends the keys to the window behind.
void TestUnSensore::clickBehindAWaitingWindow_data() {
    QTest::addColumn<bool>("tasto");
    QTest::newRow("a click") << false;
    QTest::newRow("a key") << true;
}

void TestUnSensore::clickBehindAWaitingWindow() {
    QFETCH(bool, tasto);
    UnSensore u(ModoScansione::Automatica);
    QVERIFY(u.ok);
    QMessageBox messaggio(QMessageBox::Information, u"Tabella"_s, u"Un messaggio"_s,
                          QMessageBox::Ok, u.p.frmInizio.Window());
    messaggio.setWindowModality(Qt::ApplicationModal);
    messaggio.show();
    QVERIFY(QTest::qWaitForWindowActive(&messaggio));
    QCOMPARE(QGuiApplication::modalWindow(), messaggio.windowHandle());
    u.Aspetta(0);
    // As the desktop's events come: queued, then delivered.
    QWindow* dietro = u.p.frmInizio.Window()->windowHandle();
    using Coda = QWindowSystemInterface::AsynchronousDelivery;
    if (tasto) {
        QWindowSystemInterface::handleKeyEvent<Coda>(dietro, QEvent::KeyPress, Qt::Key_F8,
                                                     Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent<Coda>(dietro, QEvent::KeyRelease, Qt::Key_F8,
                                                     Qt::NoModifier);
    } else {
        const QPointF qui(200, 600);
        QWindowSystemInterface::handleMouseEvent<Coda>(dietro, qui, dietro->mapToGlobal(qui),
                                                       Qt::RightButton, Qt::RightButton,
                                                       QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Coda>(dietro, qui, dietro->mapToGlobal(qui),
                                                       Qt::NoButton, Qt::RightButton,
                                                       QEvent::MouseButtonRelease);
    }
    QWindowSystemInterface::flushWindowSystemEvents();
    QVERIFY(!messaggio.isVisible());
    QCOMPARE(u.p.interruttore->Fatto(), u"C"_s);
    QCOMPARE(u.p.frmInizio.Label1().Caption(), u"Tabella "_s); // nothing behind was chosen
}

QTEST_MAIN(TestUnSensore)
#include "tst_unsensore.moc"
