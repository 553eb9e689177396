// The exercise screen: its design and the generation of a table.

#include "casofinto.h"
#include "controlli.h"
#include "core/random.h"
#include "core/regoletabella.h"
#include "esercizio.h"
#include "exercise/frmoperativo.h"
#include "shared/icona.h"
#include "toolkit/widgets.h"

#include <QMainWindow>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using platform::Control;
using platform::ControlKind;

namespace {

// The background every result cell has right after a new table.
constexpr platform::colour::Value kColoreCella = platform::colour::Rgb(255, 235, 168);

// A fresh program for every test: its shared state, a random source and the exercise screen.
struct Programma {
    // The members are declared in the order stato, caso, finestre, frm, so the state, the random
    // source and the window list all exist before the screen's constructor receives references to
    // them. Without an argument the clock-based source is used.
    explicit Programma(std::unique_ptr<platform::RandomSource> sorgente =
                           std::make_unique<platform::ClockRandom>())
        : caso(std::move(sorgente)), frm(stato, *caso, finestre) {}
    StatoCondiviso stato;
    std::unique_ptr<platform::RandomSource> caso;
    Finestre finestre;
    FrmOperativo frm;
};

// Deferred deletes are flushed between the unload and the load, so the old widgets are gone before
// the new ones are built.
void Ricarica(FrmOperativo& frm) {
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frm.Load();
}

// The subtrahends shown in the ten columns, in row order.
std::vector<int> Sottraendi(FrmOperativo& frm) {
    std::vector<int> s;
    for (int k = 0; k < 10; ++k) {
        s.push_back(frm.Label2(k).Caption().toInt());
    }
    return s;
}

// Checks that the table on screen is a whole table of the given minuend, and that its
// expected answers and exercise lines, from line `primaRiga`, agree with it.
void VerificaTabella(Programma& p, int minuendo, int primaRiga) {
    // Checks that each Risultati entry is a space followed by minuend minus that column's
    // subtrahend, and that each line from `primaRiga` has the prefix the rules give. The
    // subtrahends, once sorted, must be 1 to 10, and every result past the tenth must be empty.
    QCOMPARE(int{p.stato.Tabella}, minuendo);
    QCOMPARE(p.frm.Label1().Caption(), QString::number(minuendo));
    std::vector<int> s = Sottraendi(p.frm);
    for (int k = 0; k < 10; ++k) {
        const int sottraendo = s[static_cast<std::size_t>(k)];
        QCOMPARE(p.stato.Risultati[static_cast<std::size_t>(k)],
                 u' ' + QString::number(minuendo - sottraendo));
        QCOMPARE(p.stato.Esercizi[static_cast<std::size_t>(primaRiga + k)],
                 regole::PrefissoEsercizio(minuendo, sottraendo));
    }
    std::sort(s.begin(), s.end());
    QCOMPARE(s, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (std::size_t i = 10; i < p.stato.Risultati.size(); ++i) {
        QVERIFY(p.stato.Risultati[i].isEmpty());
    }
}

// The rectangle of a control in twips from the client area's corner, through its containers.
QRectF InFinestra(FrmOperativo& frm, const platform::ControlDesign& row) {
    // A Line row stores its second end point in width and height, so its rectangle is built from
    // the two points. The loop then adds each enclosing container's offset until it reaches one
    // with no container name.
    QRectF r(row.left, row.top, row.width, row.height);
    if (row.kind == ControlKind::Line) {
        r = QRectF(QPointF(row.left, row.top), QPointF(row.width, row.height)).normalized();
    }
    platform::ControlRef box = row.container;
    while (!box.name.isEmpty()) {
        const Control& c = frm.Ctl(box.name, box.index);
        r.translate(c.Left(), c.Top());
        const auto& rows = frm.Design().controls;
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& d) {
            return d.name == box.name && d.index == box.index;
        });
        box = it->container;
    }
    return r;
}

// The four panels of the exercise screen; exactly one of them is enabled at a time.
const char* const kRiquadri[] = {"fraTastierino", "fraAiuto", "fraAvviso", "fraIntervento"};

QStringList RiquadriAccesi(FrmOperativo& frm) {
    QStringList accesi;
    for (const char* nome : kRiquadri) {
        if (frm.Ctl(QString::fromLatin1(nome)).Enabled()) {
            accesi << QString::fromLatin1(nome);
        }
    }
    return accesi;
}

} // namespace

class TestFrmOperativo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::Form::SetProgramIcon(IconaProgramma()); }
    void designFitsTheClientArea();
    void designStatesAtCreation();
    void firstTableOfTheChosenTable_data();
    void firstTableOfTheChosenTable();
    void minuendSequence_data();
    void minuendSequence();
    void wholeTableWhateverTheRandomValues_data();
    void wholeTableWhateverTheRandomValues();
    void linesWrittenForEachTable_data();
    void linesWrittenForEachTable();
    void restartAfterThreeTables();
    void stateRightAfterANewTable();
    void panelBroughtForward_data();
    void panelBroughtForward();
    void keypadModes();
    void shownScreen();
};

// Every control of the design lies inside the client area at the design size.
void TestFrmOperativo::designFitsTheClientArea() {
    Programma p;
    const QRectF client(0, 0, p.frm.ScaleWidth(), p.frm.ScaleHeight());
    QCOMPARE(client.size(), QSizeF(11910, 8595));
    qreal destra = 0, basso = 0;
    for (const auto& row : p.frm.Design().controls) {
        // Timers and menus are skipped because they take up no area in the client area.
        if (row.kind == ControlKind::Timer || row.kind == ControlKind::Menu) {
            continue;
        }
        const QRectF r = InFinestra(p.frm, row);
        QVERIFY2(client.contains(r),
                 qPrintable(row.name + u'(' + QString::number(row.index) + u')'));
        destra = std::max(destra, r.right());
        basso = std::max(basso, r.bottom());
    }
    // The right and bottom edges reach exactly to these panels, within the client area's 11910 x
    // 8595.
    QCOMPARE(destra, 11400.0); // fraAiuto
    QCOMPARE(basso, 8400.0);   // fraIntervento
}

// What the load step does not touch stays as the design created it.
void TestFrmOperativo::designStatesAtCreation() {
    Programma p;
    FrmOperativo& f = p.frm;
    QVERIFY(f.Ctl(u"Timer1").Enabled());
    QVERIFY(!f.Ctl(u"Timer1").TimerRunning()); // its ticks would do nothing
    QVERIFY(!f.Timer2().Enabled() && !f.Timer3().Enabled());
    QVERIFY(!f.Ctl(u"MnuStampaEsercizio").Enabled());
    QVERIFY(f.Ctl(u"mnuInfo").Enabled());
    QVERIFY(!f.Ctl(u"mnuIstruzioni").Enabled());
    QCOMPARE(f.Window()->windowTitle(), u"TABELLA"_s);
    QCOMPARE(f.lblRisultato(9).Caption(), QString()); // emptied by the load
    QCOMPARE(f.Ctl(u"Label4", 4).Caption(), u"Se ricominci gli esercizi andranno persi"_s);
    QCOMPARE(f.Option3(0).Caption(), u"SI"_s);
    QCOMPARE(f.optAvviso(1).Caption(), u"Ricomincia"_s);
    QCOMPARE(f.Option1(tastierino::Invio).Caption(), u"Invio"_s);
    QCOMPARE(f.optOK().BackColor(), platform::colour::Rgb(255, 192, 128));
    QVERIFY(!f.Picture11().Visible());
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(f.lblSegno(k).Caption(), u"-"_s);
    }
}

void TestFrmOperativo::firstTableOfTheChosenTable_data() {
    QTest::addColumn<int>("scelta");
    QTest::addColumn<int>("minuendo");
    QTest::newRow("table 0: minuend 10, answers 9 to 0") << 0 << 10;
    QTest::newRow("table 4: minuend 14") << 4 << 14;
    QTest::newRow("table 10: minuend 20, answers 19 to 10") << 10 << 20;
}

void TestFrmOperativo::firstTableOfTheChosenTable() {
    QFETCH(int, scelta);
    QFETCH(int, minuendo);
    Programma p;
    // The first load adds 10 to the table, so the chosen table n gives minuend n + 10; for
    // example, 4 gives 14.
    p.stato.Tabella = p.stato.TabellaScelta = static_cast<std::int16_t>(scelta);
    p.frm.Load();
    VerificaTabella(p, minuendo, 0);
    QCOMPARE(int{p.stato.NumeroEsercizio}, 0);
}

void TestFrmOperativo::minuendSequence_data() {
    QTest::addColumn<int>("scelta");
    QTest::addColumn<int>("tabellaIniziale");
    QTest::addColumn<QString>("passi"); // n: "Nuova Tabella", r: close and reopen
    QTest::addColumn<QList<int>>("minuendi");
    // Each step adds 10 to the minuend. Past 1000 it starts again from the chosen table plus 10:
    // 987 loads as 997, and 997 + 10 = 1007 gives 7 + 10 = 17; 980 gives 990, then 1000, then 0 +
    // 10 = 10.
    QTest::newRow("table 4, then a new table") << 4 << 4 << u"n"_s << QList<int>{14, 24};
    QTest::newRow("reopening continues the sequence")
        << 4 << 4 << u"rr"_s << QList<int>{14, 24, 34};
    QTest::newRow("new tables and reopening mix")
        << 0 << 0 << u"nrn"_s << QList<int>{10, 20, 30, 40};
    QTest::newRow("past 1000 starts again at the chosen table")
        << 7 << 987 << u"nn"_s << QList<int>{997, 17, 27};
    QTest::newRow("1000 itself is still a table")
        << 0 << 980 << u"nn"_s << QList<int>{990, 1000, 10};
}

void TestFrmOperativo::minuendSequence() {
    QFETCH(int, scelta);
    QFETCH(int, tabellaIniziale);
    QFETCH(QString, passi);
    QFETCH(QList<int>, minuendi);
    Programma p;
    p.stato.TabellaScelta = static_cast<std::int16_t>(scelta);
    p.stato.Tabella = static_cast<std::int16_t>(tabellaIniziale);
    p.frm.Load();
    // The list starts with the minuend set by the first load.
    QList<int> visti{p.stato.Tabella};
    for (const QChar passo : passi) {
        if (passo == u'n') {
            p.frm.NuovaTabella();
        } else {
            Ricarica(p.frm);
        }
        visti << p.stato.Tabella;
        VerificaTabella(p, p.stato.Tabella, 0);
    }
    QCOMPARE(visti, minuendi);
}

void TestFrmOperativo::wholeTableWhateverTheRandomValues_data() {
    QTest::addColumn<std::vector<double>>("valori");
    // Sources that repeat values must still give all ten subtrahends. CasoFinto counts reseeds, so
    // one is expected for each table generated.
    QTest::newRow("a source that keeps returning a used value") << std::vector<double>{0.42};
    QTest::newRow("a source stuck at zero") << std::vector<double>{0.0};
    QTest::newRow("alternating two values") << std::vector<double>{0.0, 0.95};
}

void TestFrmOperativo::wholeTableWhateverTheRandomValues() {
    QFETCH(std::vector<double>, valori);
    auto finto = std::make_unique<CasoFinto>(valori);
    CasoFinto* caso = finto.get();
    Programma p(std::move(finto));
    p.frm.Load();
    VerificaTabella(p, 10, 0);
    QCOMPARE(caso->reseeds, 1); // reseeded at every generation
    p.frm.NuovaTabella();
    VerificaTabella(p, 20, 0);
    QCOMPARE(caso->reseeds, 2);
}

void TestFrmOperativo::linesWrittenForEachTable_data() {
    QTest::addColumn<int>("numeroEsercizio");
    QTest::newRow("first table of a sequence: lines 0 to 9") << 0;
    QTest::newRow("second table: lines 10 to 19") << 10;
    QTest::newRow("third table: lines 20 to 29") << 20;
}

// A table writes the prefixes of its ten lines and leaves every other line as it was.
void TestFrmOperativo::linesWrittenForEachTable() {
    QFETCH(int, numeroEsercizio);
    Programma p;
    p.frm.Load();
    // Every line is marked so that the test can tell which lines the new table rewrote.
    for (auto& riga : p.stato.Esercizi) {
        riga = u"segnato"_s;
    }
    p.stato.NumeroEsercizio = static_cast<std::int16_t>(numeroEsercizio);
    p.frm.NuovaTabella();
    VerificaTabella(p, 20, numeroEsercizio);
    for (int i = 0; i < 42; ++i) {
        if (i < numeroEsercizio || i >= numeroEsercizio + 10) {
            QCOMPARE(p.stato.Esercizi[static_cast<std::size_t>(i)], u"segnato"_s);
        }
    }
}

// "Ricomincia" after three tables: lines 1 to 20 emptied, 0 to 9 rewritten, 21 to 29 kept.
void TestFrmOperativo::restartAfterThreeTables() {
    // Tables are built at exercises 0, 10 and 20, so the minuends run 10, 20, 30; "Ricomincia"
    // then continues the sequence with 40.
    Programma p;
    p.frm.Load();
    p.stato.NumeroEsercizio = 10;
    p.frm.NuovaTabella();
    p.stato.NumeroEsercizio = 20;
    p.frm.NuovaTabella();
    const auto prima = p.stato.Esercizi;
    p.stato.NumeroEsercizio = 30;
    p.frm.RigaCorrente = 4;
    p.frm.RicominciaEsercizi();
    QCOMPARE(int{p.stato.NumeroEsercizio}, 0);
    QCOMPARE(int{p.frm.RigaCorrente}, 0);
    VerificaTabella(p, 40, 0);
    for (int i = 10; i <= 20; ++i) {
        QVERIFY(p.stato.Esercizi[static_cast<std::size_t>(i)].isEmpty());
    }
    for (int i = 21; i < 42; ++i) {
        QCOMPARE(p.stato.Esercizi[static_cast<std::size_t>(i)], prima[static_cast<std::size_t>(i)]);
    }
    QCOMPARE(RiquadroDavanti(p.frm), u"fraTastierino"_s);
}

void TestFrmOperativo::stateRightAfterANewTable() {
    Programma p;
    FrmOperativo& f = p.frm;
    f.Load();
    // Leave the screen in the middle of something, then start a table.
    f.lblRisultato(0).SetBackColor(platform::colour::Rgb(255, 255, 0));
    f.lblRisultato(3).SetCaption(u"12"_s);
    f.RigaCorrente = 3;
    p.stato.Risposta = u"12"_s;
    f.AbilitaFineTabella();
    f.NuovaTabella();

    QCOMPARE(int{f.RigaCorrente}, 0);
    QVERIFY(p.stato.Risposta.isEmpty());
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(f.lblRisultato(k).Caption(), k == 0 ? u"?"_s : QString());
        QCOMPARE(f.lblRisultato(k).BackColor(), kColoreCella);
        QVERIFY(!f.Label2(k).Caption().isEmpty());
    }
    // The mark on the first row alone: the new table starts at row 0.
    QCOMPARE(Segni(f), u"x........."_s);
    QCOMPARE(Accesi(f, u"Option1", tastierino::Pulsanti),
             u"0 1 2 3 4 5 6 7 8 9 10 11"_s); // answer mode
    QVERIFY(!f.Picture11().Visible());
    QVERIFY(!f.Timer2().Enabled() && !f.Timer3().Enabled());
    QVERIFY(f.SottraendiUsati[0].isEmpty() && f.SottraendiUsati[11].isEmpty());
    for (int s = 1; s <= 10; ++s) {
        QCOMPARE(f.SottraendiUsati[static_cast<std::size_t>(s)], u"si"_s);
    }
}

void TestFrmOperativo::panelBroughtForward_data() {
    QTest::addColumn<QString>("riquadro");
    for (const char* nome : kRiquadri) {
        QTest::newRow(nome) << QString::fromLatin1(nome);
    }
}

// Bringing a panel forward switches it alone on and puts it in front; nothing is hidden.
void TestFrmOperativo::panelBroughtForward() {
    QFETCH(QString, riquadro);
    Programma p;
    p.frm.Load();
    QCOMPARE(RiquadriAccesi(p.frm), QStringList{u"fraTastierino"_s});
    p.frm.PortaAvanti(p.frm.Ctl(riquadro));
    QCOMPARE(RiquadriAccesi(p.frm), QStringList{riquadro});
    QCOMPARE(RiquadroDavanti(p.frm), riquadro);
    for (const char* nome : kRiquadri) {
        QVERIFY(p.frm.Ctl(QString::fromLatin1(nome)).Visible());
    }
    p.frm.DisattivaRiquadri();
    QVERIFY(RiquadriAccesi(p.frm).isEmpty());
}

void TestFrmOperativo::keypadModes() {
    Programma p;
    FrmOperativo& f = p.frm;
    f.Show();
    QVERIFY(QTest::qWaitForWindowActive(f.Window()));
    QCOMPARE(FuocoIn(f), NomeDi(f.Option1(0))); // the window opens on the first of the focus order

    f.AbilitaFineTabella();
    QCOMPARE(Accesi(f, u"Option1", tastierino::Pulsanti), u"12 13"_s);
    QCOMPARE(FuocoIn(f), NomeDi(f.Option1(tastierino::NuovaTabella)));
    QCOMPARE(int{p.stato.Contatore}, 12);

    // Switching back to answer mode moves the focus back to the first digit key.
    f.AbilitaRisposta();
    QCOMPARE(Accesi(f, u"Option1", tastierino::Pulsanti), u"0 1 2 3 4 5 6 7 8 9 10 11"_s);
    QCOMPARE(FuocoIn(f), NomeDi(f.Option1(0)));

    // With the keypad switched off the focus cannot move; the buttons still change.
    f.PortaAvanti(f.fraAiuto());
    f.AbilitaFineTabella();
    QCOMPARE_NE(FuocoIn(f), NomeDi(f.Option1(tastierino::NuovaTabella)));
    QCOMPARE(Accesi(f, u"Option1", tastierino::Pulsanti), u"12 13"_s);
}

// The shown screen: maximised, its panels and its keypad's focus order.
void TestFrmOperativo::shownScreen() {
    Programma p;
    p.frm.Show();
    QVERIFY(QTest::qWaitForWindowActive(p.frm.Window()));
    QVERIFY(p.frm.Window()->isMaximized());
    QVERIFY(!p.frm.Window()->windowIcon().isNull());
    VerificaTabella(p, 10, 0);
    // "Invio" (10) comes before "Cancella" (11) in the focus order.
    p.frm.Option1(9).SetFocus();
    QTest::keyClick(p.frm.Window(), Qt::Key_Tab);
    QCOMPARE(FuocoIn(p.frm), NomeDi(p.frm.Option1(tastierino::Invio)));
    QTest::keyClick(p.frm.Window(), Qt::Key_Tab);
    QCOMPARE(FuocoIn(p.frm), NomeDi(p.frm.Option1(tastierino::Cancella)));
}

QTEST_MAIN(TestFrmOperativo)
#include "tst_frmoperativo.moc"
