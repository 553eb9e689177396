// Scanning with one switch, on a clock of the test's own: the cadence of the automatic steps,
// the pause on the first button, the rounds and the rest, the hold time, the presses ignored
// after a counted one, step scanning's dwell, inverse scanning, and scanning by groups.

#include "input/impostazioni.h"
#include "input/puntamento.h"
#include "input/scansione.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using ingresso::ModoScansione;
using ingresso::TempiScansione;

namespace {

// Writes down what the scan did, and when.
class BersaglioFinto final : public ingresso::Bersaglio {
public:
    // Each entry is a letter followed by the value of `adesso` at the moment of the call, so a
    // step made at 2500 ms is written "P2500".
    explicit BersaglioFinto(int pulsanti) : pulsanti_(pulsanti) {}
    void Passo() override { Scrivi(u'P'); }
    void Conferma() override { Scrivi(u'C'); }
    int Pulsanti() const override { return pulsanti_; }

    // The fake has no clock of its own: Esegui sets `adesso` before each call into the scan, and a
    // test that calls the scan directly leaves it at its last value.
    qint64 adesso = 0;
    QStringList fatto;

private:
    void Scrivi(QChar cosa) { fatto << cosa + QString::number(adesso); }
    int pulsanti_;
};

// A screen of groups, each with so many switched-on buttons; it writes down where the
// highlight goes: G<n> group n (by a step, or back on it), E<n> group n entered, P<n> button n
// of the group entered, C<g>.<b> that button confirmed; each @ its time.
class GruppiFinti final : public ingresso::Bersaglio {
public:
    // `gruppi` must hold at least one group, because `Pulsanti()` reads the entry for the current
    // group. Group and button both start at 0.
    explicit GruppiFinti(QList<int> gruppi) : gruppi_(std::move(gruppi)) {}
    void Passo() override {
        // Stepping past the last button of the current group wraps to button 0. In a group of 5, a
        // step from button 4 writes "P0".
        pulsante_ = (pulsante_ + 1) % Pulsanti();
        Scrivi(u"P%1"_s.arg(pulsante_));
    }
    void Conferma() override { Scrivi(u"C%1.%2"_s.arg(gruppo_).arg(pulsante_)); }
    // This reports only the buttons of the group currently highlighted. That is what lets the scan
    // count a round within an entered group.
    int Pulsanti() const override { return gruppi_.at(gruppo_); }
    int Gruppi() const override { return int(gruppi_.size()); }
    void PassoGruppo() override {
        // Group steps wrap the same way, so with four groups a step from group 3 writes "G0".
        gruppo_ = (gruppo_ + 1) % Gruppi();
        Scrivi(u"G%1"_s.arg(gruppo_));
    }
    // Entering resets the highlight to the group's button 0 and returns that group's size. The
    // scan can then tell, for example, a group of one, which the test rows expect to be confirmed
    // at once.
    int EntraGruppo() override {
        pulsante_ = 0;
        Scrivi(u"E%1"_s.arg(gruppo_));
        return Pulsanti();
    }
    // Leaving writes the same G entry as a step, but leaves `gruppo_` where it was. The log
    // therefore shows the highlight back on the group it came from.
    void EsciGruppo() override { Scrivi(u"G%1"_s.arg(gruppo_)); }

    qint64 adesso = 0;
    QStringList fatto;

private:
    void Scrivi(const QString& cosa) { fatto << cosa + u'@' + QString::number(adesso); }
    QList<int> gruppi_;
    int gruppo_ = 0;
    int pulsante_ = 0;
};

// The teacher's timings: the defaults, with changes written name=ms.
TempiScansione Tempi(const QString& cambi) {
    // The struct starts at its own defaults, so an empty `cambi` (`QString()` in the rows) keeps
    // every timing at its default.
    TempiScansione t;
    for (const QString& voce : cambi.split(u' ', Qt::SkipEmptyParts)) {
        const QString nome = voce.section(u'=', 0, 0);
        // Everything after the first '=' is converted with toInt, so a value that is not a number
        // becomes 0 rather than failing.
        const int ms = voce.section(u'=', 1).toInt();
        int* campo = nome == u"scansione"           ? &t.scansione
                     : nome == u"pausaPrimo"        ? &t.pausaPrimo
                     : nome == u"giri"              ? &t.giri
                     : nome == u"tenuta"            ? &t.tenuta
                     : nome == u"ignoraRipetizioni" ? &t.ignoraRipetizioni
                     : nome == u"sosta"             ? &t.sosta
                                                    : nullptr;
        // An unknown name aborts the whole run. Without this, a mistyped name in a data row would
        // silently test the defaults instead.
        if (campo == nullptr) {
            qFatal("unknown timing %s", qPrintable(nome));
        }
        *campo = ms;
    }
    return t;
}

// Runs the events, each at its time in ms: r a new group, g the switch down, s up, x its stroke
// cut off, t the clock runs to that time (every step due meanwhile is made at its time, in
// order).
template <typename Finto>
void Esegui(ingresso::Scansione& scansione, Finto& bersaglio, const QString& eventi) {
    // The split keeps empty parts, so each row's event string must be non-empty and single-spaced.
    // Otherwise `e.at(0)` would be read on an empty item.
    for (const QString& e : eventi.split(u' ')) {
        // Every event, whatever its letter, carries its time after the first character. For
        // "g3000" the time is 3000, and for "t6000" it is 6000.
        const qint64 quando = e.mid(1).toLongLong();
        // Before each event, every deadline up to and including its time fires at that deadline. A
        // step due exactly when a press happens is therefore made before the press. The group row
        // "a hold that ends when a step is due enters first" relies on this.
        while (scansione.Scadenza() && *scansione.Scadenza() <= quando) {
            // The fake's clock is moved to the deadline itself, not to the event's time, so a
            // recorded step carries the time it was due.
            bersaglio.adesso = *scansione.Scadenza();
            scansione.Scatta(bersaglio.adesso);
        }
        bersaglio.adesso = quando;
        switch (e.at(0).unicode()) {
        case 'r':
            scansione.Ricomincia(quando);
            break;
        case 'g':
            scansione.Giu(quando);
            break;
        case 's':
            scansione.Su(quando);
            break;
        case 'x':
            scansione.Interrompi(quando);
            break;
        // 't' only advances the clock through the loop above; it makes no call of its own.
        default:
            break;
        }
    }
}

} // namespace

// Each slot is a Qt Test case. The `_data` slots fill rows that the slot of the same name without
// the suffix then runs, one row at a time.
class TestScansione : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timing_data();
    void timing();
    void groups_data();
    void groups();
    void holdProgress();
    void dwell_data();
    void dwell();
    void settingsRoundTrip();
    void newWaysFromAFile_data();
    void newWaysFromAFile();
    void settingsFromAFile_data();
    void settingsFromAFile();
    void schoolDefaultsUnderTheUsers();
    void schoolLocks();
    void policyTemplates();
    void anUnwritableFolder();
};

// Rows compare the fake's log with `atteso`. Taken with the defaults, the first row's numbers are
// a 1500 ms scan time plus a 1000 ms pause on the first button: first step at 2500, then every
// 1500.
void TestScansione::timing_data() {
    // The events as Esegui runs them.
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("pulsanti");  // switched-on buttons in the group
    QTest::addColumn<QString>("tempi"); // changes to the defaults: name=ms
    QTest::addColumn<QString>("eventi");
    // P a step, C a confirmation, with their times.
    QTest::addColumn<QString>("atteso");
    const int a = int(ModoScansione::Automatica);
    const int p = int(ModoScansione::Passo);

    QTest::newRow("automatic: the first step waits the scan time and the pause, then the cadence")
        << a << 5 << QString() << u"r0 t6000"_s << u"P2500 P4000 P5500"_s;
    QTest::newRow("automatic: no pause set")
        << a << 5 << u"pausaPrimo=0"_s << u"r0 t4600"_s << u"P1500 P3000 P4500"_s;
    // The press at 3000 confirms at once. The cadence then restarts with the pause: 3000 + 1500 +
    // 1000 gives the step at 5500, then 7000.
    QTest::newRow("automatic: a press confirms, and the pause comes again")
        << a << 5 << QString() << u"r0 t3000 g3000 s3100 t8000"_s << u"P2500 C3000 P5500 P7000"_s;
    // With the default four rounds on three buttons, twelve steps are made, from 1000 to 12000.
    // Nothing follows up to 30000.
    QTest::newRow("automatic: four rounds of three buttons, then it rests")
        << a << 3 << u"pausaPrimo=0 scansione=1000"_s << u"r0 t30000"_s
        << u"P1000 P2000 P3000 P4000 P5000 P6000 P7000 P8000 P9000 P10000 P11000 P12000"_s;
    // One round of two buttons gives P1000 and P2000, then rest. The press at 5000 writes no
    // confirmation but restarts the cadence from itself, giving 6000 and 7000.
    QTest::newRow("automatic: resting, a press only wakes it")
        << a << 2 << u"pausaPrimo=0 scansione=1000 giri=1"_s << u"r0 t5000 g5000 s5100 t7000"_s
        << u"P1000 P2000 P6000 P7000"_s;
    QTest::newRow("automatic: never resting")
        << a << 1 << u"pausaPrimo=0 scansione=1000 giri=0"_s << u"r0 t6000"_s
        << u"P1000 P2000 P3000 P4000 P5000 P6000"_s;
    // Repeated downs with no up between them, as a key's auto-repeat would send, make a single
    // confirmation at the first down.
    QTest::newRow("automatic: a held switch confirms once")
        << a << 5 << u"pausaPrimo=0"_s << u"r0 g1000 g1200 g1400 t1400 s2000"_s << u"C1000"_s;
    // Under the default time for ignoring presses, the press at 300 comes 200 ms after the counted
    // one at 100 and is dropped. The press at 500 comes 400 ms after it and counts. The next step
    // would fall at 2000, after 1700.
    QTest::newRow("automatic: a press soon after a counted one is ignored")
        << a << 5 << u"pausaPrimo=0"_s << u"r0 g100 s150 g300 s350 g500 s550 t1700"_s
        << u"C100 C500"_s;
    QTest::newRow("automatic: ignoring nothing") << a << 5 << u"pausaPrimo=0 ignoraRipetizioni=0"_s
                                                 << u"r0 g100 s150 g200 s250"_s << u"C100 C200"_s;
    // The press from 100 to 400 lasts 300 ms, under the 500 ms hold time, and does nothing. The
    // press down at 1000 counts once, at 1500, when the hold time is reached. The long scan time
    // keeps steps out of the log.
    QTest::newRow("hold time: a short press is ignored, a long one counts once, when held")
        << a << 5 << u"pausaPrimo=0 scansione=10000 tenuta=500"_s
        << u"r0 g100 s400 g1000 t1700 s1800 t1900"_s << u"C1500"_s;
    // Down at 600 with a 700 ms hold: the step due at 1000 is still made while the switch is held,
    // and the press counts at 1300.
    QTest::newRow("hold time: a press held right through the next step counts at its time")
        << a << 5 << u"pausaPrimo=0 scansione=1000 tenuta=700"_s << u"r0 g600 t1500 s1600"_s
        << u"P1000 C1300"_s;
    // The second Ricomincia at 2000 drops the step that was due at 2500. The cadence restarts from
    // 2000: 2000 + 2500 gives 4500, then 6000.
    QTest::newRow("a new group starts the cadence again, with the pause")
        << a << 5 << QString() << u"r0 t2000 r2000 t6000"_s << u"P4500 P6000"_s;
    // In step mode each counted press is itself a step. The default 2000 ms dwell, counted from
    // the last step at 900, confirms at 2900.
    QTest::newRow("step: each press a step, no press for the dwell confirms")
        << p << 5 << QString() << u"g100 s200 g900 s1000 t4000"_s << u"P100 P900 C2900"_s;
    QTest::newRow("step: nothing is confirmed before the first press")
        << p << 5 << QString() << u"r0 t20000"_s << QString();
    // The dwell runs once per press series. After C1000 nothing happens until the press at 5000,
    // which steps and confirms 1000 ms later.
    QTest::newRow("step: after a confirmation it waits for a press again")
        << p << 5 << u"sosta=1000"_s << u"g0 s50 t5000 g5000 s5050 t7000"_s
        << u"P0 C1000 P5000 C6000"_s;
    // The dwell is counted from the press at 0, not from the release at 900, so the confirmation
    // comes at 1000.
    QTest::newRow("step: a held switch is one step")
        << p << 5 << u"sosta=1000"_s << u"g0 g300 g600 t900 s900 t3000"_s << u"P0 C1000"_s;
    // The presses at 100 (100 ms after the step at 0) are ignored under the default time. The
    // press at 400 steps, and the dwell confirms at 1400.
    QTest::newRow("step: presses too soon after a step are ignored")
        << p << 5 << u"sosta=1000"_s << u"g0 s50 g100 s150 g400 s450 t2000"_s << u"P0 P400 C1400"_s;
    const int i = int(ModoScansione::Inversa);
    // Held from 3000 with a 1000 ms scan time, steps come at 4000 and 5000. Letting go at 5500
    // confirms the button reached.
    QTest::newRow("inverse: still until held, a step every scan time while held, let go confirms")
        << i << 5 << u"scansione=1000"_s << u"r0 t3000 g3000 t5500 s5500 t9000"_s
        << u"P4000 P5000 C5500"_s;
    // The press from 1000 to 1300 is shorter than 500 and moves nothing. Held from 4000, the first
    // step still comes at 4000 + 1000, and the release at 5200 confirms.
    QTest::newRow("inverse: a press shorter than the hold time does nothing")
        << i << 5 << u"scansione=1000 tenuta=500"_s << u"r0 g1000 s1300 t3000 g4000 t5200 s5200"_s
        << u"P5000 C5200"_s;
    // After the stroke is cut at 1600, the release at 1700 confirms nothing and no further steps
    // are logged up to 3000.
    QTest::newRow("inverse: a stroke cut off (the keyboard gone to another program) chooses "
                  "nothing")
        << i << 5 << u"scansione=1000"_s << u"r0 g0 t1500 x1600 s1700 t3000"_s << u"P1000"_s;
    // The short press from 0 to 100 confirms on release. The press at 200 is ignored, so holding
    // it until 1500 makes no step and its release confirms nothing.
    QTest::newRow("inverse: a press soon after a counted one is ignored")
        << i << 5 << u"scansione=1000"_s << u"r0 g0 s100 g200 t1500 s1500 t2000"_s << u"C100"_s;
    // The press from 0 to 100 is shorter than 300 and ignored. The press down at 500 counts at 800
    // as a step, and the 1000 ms dwell confirms at 1800.
    QTest::newRow("step: the hold time applies too")
        << p << 5 << u"sosta=1000 tenuta=300"_s << u"g0 s100 g500 t900 s900 t3000"_s
        << u"P800 C1800"_s;
}

void TestScansione::timing() {
    QFETCH(int, modo);
    QFETCH(int, pulsanti);
    QFETCH(QString, tempi);
    QFETCH(QString, eventi);
    QFETCH(QString, atteso);
    BersaglioFinto bersaglio(pulsanti);
    ingresso::Scansione scansione(ModoScansione(modo), Tempi(tempi), bersaglio);
    Esegui(scansione, bersaglio, eventi);
    QCOMPARE(bersaglio.fatto.join(u' '), atteso);
}

// Same columns as `timing`, but with one button count per group. The expected log uses
// GruppiFinti's letters, each with @time.
void TestScansione::groups_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QList<int>>("gruppi"); // switched-on buttons in each group
    QTest::addColumn<QString>("tempi");
    QTest::addColumn<QString>("eventi");
    QTest::addColumn<QString>("atteso");
    const int a = int(ModoScansione::Automatica);
    const int p = int(ModoScansione::Passo);
    const int i = int(ModoScansione::Inversa);
    // Four groups: two of five buttons and two of two.
    const QList<int> tastierino{5, 5, 2, 2}; // the keypad's rows
    const QString veloce = u"pausaPrimo=0 scansione=1000"_s;

    // Groups step at 1000 and 2000. The press at 2500 enters group 2, whose button 1 comes at
    // 3500. The press at 4000 first leaves the group (G2) and then confirms button 1 of group 2.
    QTest::newRow("automatic: the groups pass, a press enters one, its buttons pass, a press "
                  "confirms")
        << a << tastierino << veloce << u"r0 t2500 g2500 s2600 t4000 g4000 s4100"_s
        << u"G0@0 G1@1000 G2@2000 E2@2500 P1@3500 G2@4000 C2.1@4000"_s;
    // Entered at 500, the five buttons pass from 1500 on. The step at 5500 wraps to button 0,
    // which completes the round, and the highlight goes back among the groups on group 0. The
    // group steps go on from 6500.
    QTest::newRow("automatic: a round of a group with no press goes back to it among the groups")
        << a << tastierino << veloce << u"r0 g500 s600 t6500"_s
        << u"G0@0 E0@500 P1@1500 P2@2500 P3@3500 P4@4500 P0@5500 G0@5500 G1@6500"_s;
    // Choosing the one-button group enters it, leaves it and confirms its only button, all at
    // 1000.
    QTest::newRow("automatic: a group of one is confirmed as soon as it is chosen")
        << a << QList<int>{5, 1} << veloce << u"r0 t1000 g1000 s1100"_s
        << u"G0@0 G1@1000 E1@1000 G1@1000 C1.0@1000"_s;
    // With a 500 ms pause, the first group step is at 1500. Entering at 1600 restarts the pause,
    // so the first button step comes at 1600 + 1500 = 3100.
    QTest::newRow("automatic: the pause on the first button of a group entered")
        << a << tastierino << u"pausaPrimo=500 scansione=1000"_s << u"r0 t1600 g1600 s1700 t3100"_s
        << u"G0@0 G1@1500 E1@1600 P1@3100"_s;
    // One round over two groups is G1 then back to G0 at 2000. After that it rests until 5000.
    QTest::newRow("automatic: the rounds are counted on the groups, then it rests")
        << a << QList<int>{2, 2} << u"pausaPrimo=0 scansione=1000 giri=1"_s << u"r0 t5000"_s
        << u"G0@0 G1@1000 G0@2000"_s;
    // The press at 5000 only wakes the scan. The next group step comes 1000 ms later at 6000, and
    // no E entry appears.
    QTest::newRow("automatic: resting on a group, a press wakes it without entering")
        << a << QList<int>{2, 2} << u"pausaPrimo=0 scansione=1000 giri=1"_s
        << u"r0 t5000 g5000 s5100 t6000"_s << u"G0@0 G1@1000 G0@2000 G1@6000"_s;
    // The hold is reached at 1000, when the step G1 is also due. The log shows E0 and no G1, so
    // the press is taken before the step.
    QTest::newRow("automatic: a hold that ends when a step is due enters first")
        << a << tastierino << u"pausaPrimo=0 scansione=1000 tenuta=500"_s
        << u"r0 g500 t1000 s1100"_s << u"G0@0 E0@1000"_s;
    // With a single group there is no group level: no G or E entries, only button steps, and the
    // confirmation of button 2 of group 0.
    QTest::newRow("automatic: one group alone is scanned a button at a time")
        << a << QList<int>{3} << veloce << u"r0 t2000 g2000 s2100"_s
        << u"P1@1000 P2@2000 C0.2@2000"_s;
    // The press at 100 moves to group 1. The dwell at 1100 enters it, and a second dwell at 2100
    // leaves it and confirms its button 0.
    QTest::newRow("step: presses move through the groups, the dwell enters, the dwell again "
                  "confirms its first button")
        << p << tastierino << u"sosta=1000"_s << u"r0 g100 s150 t3000"_s
        << u"G0@0 G1@100 E1@1100 G1@2100 C1.0@2100"_s;
    // With nothing ignored, the press at 1500 moves to button 1. The press at 1800 wraps to button
    // 0, and because that passes the last button it also returns to the groups. The next dwell
    // re-enters group 1 at 2800.
    QTest::newRow("step: a press in the group moves to its next button; past its last, back to "
                  "the groups")
        << p << QList<int>{2, 2} << u"sosta=1000 ignoraRipetizioni=0"_s
        << u"r0 g100 s150 t1100 g1500 s1550 g1800 s1850 t2800"_s
        << u"G0@0 G1@100 E1@1100 P1@1500 P0@1800 G1@1800 E1@2800"_s;
    // Held from 0, groups step at 1000 and 2000. The release at 2500 enters group 2. Held from
    // 3000, a button step comes at 4000. The release at 4100 leaves the group and confirms button
    // 1.
    QTest::newRow("inverse: held, through the groups; let go, one entered; held, through its "
                  "buttons; let go, confirmed")
        << i << tastierino << u"scansione=1000"_s << u"r0 g0 t2500 s2500 g3000 t4000 s4100"_s
        << u"G0@0 G1@1000 G2@2000 E2@2500 P1@4000 G2@4100 C2.1@4100"_s;
}

// Scanning by groups, on a screen of groups.
void TestScansione::groups() {
    // The scan is built with its extra argument set to true, which these rows use for scanning by
    // groups.
    QFETCH(int, modo);
    QFETCH(QList<int>, gruppi);
    QFETCH(QString, tempi);
    QFETCH(QString, eventi);
    QFETCH(QString, atteso);
    GruppiFinti bersaglio(gruppi);
    ingresso::Scansione scansione(ModoScansione(modo), Tempi(tempi), bersaglio, true);
    Esegui(scansione, bersaglio, eventi);
    QCOMPARE(bersaglio.fatto.join(u' '), atteso);
}

// While the switch is held for its hold time, how much of it is done; nothing once it counted,
// or for a press that is ignored.
void TestScansione::holdProgress() {
    // Only the hold time changes here; every other timing is the struct's default.
    TempiScansione t;
    t.tenuta = 1000;
    BersaglioFinto bersaglio(3);
    ingresso::Scansione scansione(ModoScansione::Automatica, t, bersaglio);
    scansione.Ricomincia(0);
    // Before any press, the hold progress is 0.
    QCOMPARE(scansione.Tenuta(0), 0.0);
    scansione.Giu(100);
    QCOMPARE(scansione.Tenuta(100), 0.0);
    // Half of the 1000 ms hold has passed between the press at 100 and 600: (600 - 100) / 1000 =
    // 0.5.
    QCOMPARE(scansione.Tenuta(600), 0.5);
    // The next deadline is the moment the hold completes: 100 + 1000 = 1100.
    QCOMPARE(*scansione.Scadenza(), qint64(1100));
    scansione.Scatta(1100);
    QCOMPARE(bersaglio.fatto.join(u' '), u"C0"_s); // the fake's clock was not moved
    // Once the press has counted, progress reads 0 even though the switch is still down.
    QCOMPARE(scansione.Tenuta(1200), 0.0);
    scansione.Su(1300);
    scansione.Giu(1350); // too soon after the counted one
    // The press at 1350 is 250 ms after the one counted at 1100. It is ignored, so it builds no
    // progress even 450 ms later.
    QCOMPARE(scansione.Tenuta(1800), 0.0);
}

// Each row feeds pointer moves to a Sosta and compares the presses it reports.
void TestScansione::dwell_data() {
    // Two buttons side by side, 1 at x 0-99 and 2 at x 100-199, both y 0-49; a tolerance of
    // 15 pixels; a dwell of 1 s. Events: "x,y@t" the pointer moved (over the button there,
    // if any), "e@t" it left the windows. `premuti`: the presses "button@t" up to 6 s.
    QTest::addColumn<bool>("ripeti");
    QTest::addColumn<QString>("eventi");
    QTest::addColumn<QString>("premuti");
    QTest::newRow("a full fill presses once, resting on after it presses no more")
        << false << u"50,20@0"_s << u"1@1000"_s;
    QTest::newRow("moving inside the button keeps the fill")
        << false << u"50,20@0 90,45@400 5,5@900"_s << u"1@1000"_s;
    QTest::newRow("wandering off within the tolerance keeps the fill")
        << false << u"50,20@0 50,60@300 -12,20@600"_s << u"1@1000"_s;
    QTest::newRow("onto the neighbour within the tolerance: still the first")
        << false << u"50,20@0 110,20@500"_s << u"1@1000"_s;
    // The point 50,80 is 30 px below the button's last row, 49, which is beyond the 15 px
    // tolerance. The fill empties, and coming back at 700 fills again until 1700.
    QTest::newRow("beyond the tolerance the fill empties, and starts again back on it")
        << false << u"50,20@0 50,80@500 50,20@700"_s << u"1@1700"_s;
    QTest::newRow("onto the neighbour beyond the tolerance: the neighbour fills")
        << false << u"50,20@0 150,20@400"_s << u"2@1400"_s;
    QTest::newRow("leaving the windows empties it") << false << u"50,20@0 e@900"_s << u""_s;
    QTest::newRow("after a press, left and back: pressed again")
        << false << u"50,20@0 50,90@1500 50,20@2000"_s << u"1@1000 1@3000"_s;
    // The point 50,60 is 10 px below the button, within the tolerance. The pointer never left, so
    // no second press follows.
    QTest::newRow("after a press, a tremor within the tolerance does not press again")
        << false << u"50,20@0 50,60@1500 50,20@2000"_s << u"1@1000"_s;
    QTest::newRow("the teacher's choice: a second dwell presses again")
        << true << u"50,20@0"_s << u"1@1000 1@2000 1@3000 1@4000 1@5000 1@6000"_s;
    // Positions outside both rectangles pass id 0, which fills nothing.
    QTest::newRow("nothing under the pointer fills nothing")
        << false << u"50,200@0 300,20@2000"_s << u""_s;
}

void TestScansione::dwell() {
    QFETCH(bool, ripeti);
    QFETCH(QString, eventi);
    QFETCH(QString, premuti);
    // The arguments are a 1000 ms dwell, a 15 px tolerance and whether a further dwell presses
    // again.
    ingresso::Sosta sosta(1000, 15, ripeti);
    const QRect pulsanti[2] = {QRect(0, 0, 100, 50), QRect(100, 0, 100, 50)};
    QStringList visti;
    qint64 adesso = 0;
    // The presses due up to t, each at its time.
    const auto fino = [&](qint64 t) {
        // Like Esegui, every deadline up to `t` fires at its own time before the next event is
        // applied.
        while (sosta.Scadenza() && *sosta.Scadenza() <= t) {
            adesso = *sosta.Scadenza();
            // A non-zero result is the id of the button pressed; 0 means the deadline pressed
            // nothing.
            if (const quintptr b = sosta.Scatta(adesso)) {
                visti << u"%1@%2"_s.arg(b).arg(adesso);
            }
        }
    };
    for (const QString& e : eventi.split(u' ', Qt::SkipEmptyParts)) {
        // The time is everything after '@' in both event forms, "x,y@t" and "e@t".
        const qint64 t = e.section(u'@', 1).toLongLong();
        fino(t);
        if (e.startsWith(u'e')) {
            sosta.Esci();
            continue;
        }
        const QStringList xy = e.section(u'@', 0, 0).split(u',');
        const QPoint dove(xy.at(0).toInt(), xy.at(1).toInt());
        // Ids are the index plus one, so that 0 can mean no button. The rectangles do not overlap:
        // QRect(0, 0, 100, 50) spans x 0 to 99, so at most one matches.
        quintptr sotto = 0;
        QRect r;
        for (int i = 0; i < 2; ++i) {
            if (pulsanti[i].contains(dove)) {
                sotto = quintptr(i + 1);
                r = pulsanti[i];
            }
        }
        // The button's rectangle goes with its id, so the tolerance can be measured around it.
        sosta.Muovi(t, dove, sotto, r);
    }
    // A final sweep lets any press due by 6000 fire. This is why the repeating row expects six
    // presses.
    fino(6000);
    QCOMPARE(visti.join(u' '), premuti);
}

// Every setting away from its default, written and read back.
void TestScansione::settingsRoundTrip() {
    // The temporary folder, and the file inside it, are removed when the test ends.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    ingresso::ImpostazioniScansione v;
    v.modo = ModoScansione::Passo;
    v.interruttore = ingresso::Interruttore::TastoImparato;
    v.tasto = 113;
    // The first time is the scan time: the last check expects 2300 ms to be stored as "2.3".
    v.tempi = {2300, 0, 0, 1200, 2500, 9900};
    v.cornice = 12;
    v.voce = true;
    v.ticchettio = true;
    v.gruppi = true;
    v.avanza = 118;
    v.sceglie = 2;
    v.sostaPuntatore = 2700;
    v.tolleranza = 33;
    v.ripetiSenzaUscire = true;
    const QString nome = cartella.filePath(u"tabella.conf"_s);
    {
        QSettings file(nome, QSettings::IniFormat);
        QString perche;
        QVERIFY2(ingresso::ScriviImpostazioni(file, v, &perche), qPrintable(perche));
    }
    QSettings file(nome, QSettings::IniFormat);
    QStringList avvisi;
    // Reading back must give a value equal in every setting, with no warnings for values that were
    // written by the program itself.
    QVERIFY(ingresso::LeggiImpostazioni(file, &avvisi) == v);
    QCOMPARE(avvisi, QStringList());
    QCOMPARE(file.value(u"scansione/scansione"_s).toString(), u"2.3"_s); // seconds, a decimal
}

void TestScansione::settingsFromAFile_data() {
    // A null byte array means no file is created at all. ""_ba is non-null and produces an empty
    // file.
    QTest::addColumn<QByteArray>("contenuto"); // null: no file at all
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("tempi"); // scan, pause, rounds, hold, ignore, dwell
    QTest::addColumn<int>("cornice");
    QTest::addColumn<int>("avvisi");
    // The defaults as read from a file: scan 1500, pause 1000, four rounds, no hold, 300 ignored,
    // dwell 2000, frame 6.
    const QString predefiniti = u"1500 1000 4 0 300 2000"_s;
    QTest::newRow("no file: the defaults") << QByteArray() << u"manuale"_s << predefiniti << 6 << 0;
    QTest::newRow("an empty file") << ""_ba << u"manuale"_s << predefiniti << 6 << 0;
    QByteArray spazzatura;
    // The 4096 generated bytes are not a settings file. The row expects the defaults and one
    // warning.
    for (int i = 0; i < 4096; ++i) {
        spazzatura += char((i * 7919) % 256);
    }
    QTest::newRow("binary garbage: the defaults, said")
        << spazzatura << u"manuale"_s << predefiniti << 6 << 1;
    // Each of the six timings and the frame is out of range. Each is expected to be clamped into
    // range and reported, for example cornice 100 kept at 24 and scansione 99 s at 10000 ms. That
    // makes six warnings.
    QTest::newRow("values out of range are kept within it, each said")
        << "[scansione]\nmodo=automatica\nscansione=99\npausa_primo=-2\ngiri=50\n"
           "tenuta=2.5\nignora_ripetizioni=0.04\nsosta=0.1\ncornice=100\n"_ba
        << u"automatica"_s << u"10000 0 10 2000 0 500"_s << 24 << 6;
    // "veloce" and "forse" are each one warning, and their settings keep the defaults. sosta 3.25
    // s is read as 3300 ms.
    QTest::newRow("one bad value, the rest kept")
        << "[scansione]\nmodo=passo\nscansione=veloce\nsosta=3.25\nvoce=forse\n"_ba << u"passo"_s
        << u"1500 1000 4 0 300 3300"_s << 6 << 2;
    QTest::newRow("inverse scanning")
        << "[scansione]\nmodo=inversa\n"_ba << u"inversa"_s << predefiniti << 6 << 0;
    QTest::newRow("an unknown mode") << "[scansione]\nmodo=magica\ngiri=0\n"_ba << u"manuale"_s
                                     << u"1500 1000 0 0 300 2000"_s << 6 << 1;
    // tasto=0 for a learned key gives one warning. Mode and times are still read.
    QTest::newRow("a learned key that is none: any key")
        << "[scansione]\nmodo=automatica\ninterruttore=tasto\ntasto=0\n"_ba << u"automatica"_s
        << predefiniti << 6 << 1;
}

void TestScansione::settingsFromAFile() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, modo);
    QFETCH(QString, tempi);
    QFETCH(int, cornice);
    QFETCH(int, avvisi);
    QTemporaryDir cartella;
    const QString nome = cartella.filePath(u"tabella.conf"_s);
    // A file is created only when the row has content, so the null row reads from a path that does
    // not exist.
    if (!contenuto.isNull()) {
        QFile f(nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    QSettings file(nome, QSettings::IniFormat);
    QStringList detti;
    const ingresso::ImpostazioniScansione v = ingresso::LeggiImpostazioni(file, &detti);
    // The list is indexed by the mode's integer value, so its order must match ModoScansione's.
    const QStringList modi{u"manuale"_s, u"automatica"_s, u"passo"_s, u"inversa"_s,
                           u"puntamento"_s};
    QCOMPARE(modi.at(int(v.modo)), modo);
    const auto& t = v.tempi;
    QCOMPARE(u"%1 %2 %3 %4 %5 %6"_s.arg(t.scansione)
                 .arg(t.pausaPrimo)
                 .arg(t.giri)
                 .arg(t.tenuta)
                 .arg(t.ignoraRipetizioni)
                 .arg(t.sosta),
             tempi);
    QCOMPARE(v.cornice, cornice);
    QVERIFY2(detti.size() == avvisi, qPrintable(detti.join(u" | ")));
    // The bytes on disk must be unchanged after reading, including for the garbage and
    // out-of-range rows.
    if (!contenuto.isNull()) { // reading writes nothing
        QFile f(nome);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contenuto);
    }
}

void TestScansione::newWaysFromAFile_data() {
    QTest::addColumn<QByteArray>("contenuto");
    // The six values are written the way the check below formats them: the groups word, the two
    // keys, the pointer dwell in ms, the tolerance, and which word was set for "after".
    QTest::addColumn<QString>("valori"); // groups, step, choose, dwell, tolerance, again
    QTest::addColumn<int>("avvisi");
    QTest::newRow("none: the defaults")
        << "[scansione]\nmodo=puntamento\n"_ba << u"no 0 0 1000 15 uscita"_s << 0;
    // A pointer dwell of 0.35 s is expected as 400 ms.
    QTest::newRow("each set")
        << "[scansione]\ngruppi=s\u00ec\navanza=49\nsceglie=4\npuntatore_sosta=0.35\n"
           "puntatore_tolleranza=0\npuntatore_dopo=sosta\n"_ba
        << u"s\u00ec 49 4 400 0 sosta"_s << 0;
    // The three out-of-range values are expected as 300 ms, 40 px and 255, with three warnings.
    QTest::newRow("out of range, each said")
        << "[scansione]\npuntatore_sosta=0.1\npuntatore_tolleranza=300\navanza=999\n"_ba
        << u"no 255 0 300 40 uscita"_s << 3;
    // The same key for both switches clears both to 0 and gives a single warning.
    QTest::newRow("the two switches the same key: neither, said")
        << "[scansione]\navanza=118\nsceglie=118\n"_ba << u"no 0 0 1000 15 uscita"_s << 1;
    QTest::newRow("unknown words, each said")
        << "[scansione]\ngruppi=forse\npuntatore_dopo=mai\n"_ba << u"no 0 0 1000 15 uscita"_s << 2;
}

void TestScansione::newWaysFromAFile() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, valori);
    QFETCH(int, avvisi);
    QTemporaryDir cartella;
    const QString nome = cartella.filePath(u"tabella.conf"_s);
    QFile f(nome);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
    f.close();
    QSettings file(nome, QSettings::IniFormat);
    QStringList detti;
    const ingresso::ImpostazioniScansione v = ingresso::LeggiImpostazioni(file, &detti);
    QCOMPARE(u"%1 %2 %3 %4 %5 %6"_s.arg(v.gruppi ? u"s\u00ec"_s : u"no"_s)
                 .arg(v.avanza)
                 .arg(v.sceglie)
                 .arg(v.sostaPuntatore)
                 .arg(v.tolleranza)
                 .arg(v.ripetiSenzaUscire ? u"sosta"_s : u"uscita"_s),
             valori);
    QVERIFY2(detti.size() == avvisi, qPrintable(detti.join(u" | ")));
}

// The system-wide file locks the settings it lists: at its values, or at the defaults where it
// gives none; the user's own values of those are set aside, the others kept. A name that is
// no setting is said.
void TestScansione::schoolLocks() {
    // QSettings::setPath affects every QSettings created afterwards in the process. Each test that
    // uses scopes therefore sets both paths to its own folders first.
    QTemporaryDir sistema, utente;
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, sistema.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, utente.path());
    QVERIFY(QDir().mkpath(sistema.filePath(u"Tabella"_s)));
    QVERIFY(QDir().mkpath(utente.filePath(u"Tabella"_s)));
    QFile scuola(sistema.filePath(u"Tabella/tabella.ini"_s));
    QVERIFY(scuola.open(QIODevice::WriteOnly));
    // velocita is listed among the locked names but is not a setting.
    scuola.write("[scansione]\nmodo=automatica\ngruppi=s\xc3\xac\ngiri=2\n"
                 "bloccate=modo, gruppi, scansione, velocita\n");
    scuola.close();
    QFile mio(utente.filePath(u"Tabella/tabella.ini"_s));
    QVERIFY(mio.open(QIODevice::WriteOnly));
    mio.write("[scansione]\nmodo=passo\ngruppi=no\nscansione=3.0\ngiri=5\ncornice=12\n");
    mio.close();
    // The user's file sets mode, groups, scan time, rounds and frame. The school locks mode,
    // groups and scan time.
    const ingresso::ImpostazioniScansione v = ingresso::ImpostazioniDelProgramma();
    QCOMPARE(v.modo, ModoScansione::Automatica);
    QVERIFY(v.gruppi);
    // The scan time is locked, but the school's file gives none, so the default applies instead of
    // the user's 3.0 s.
    QCOMPARE(v.tempi.scansione, ingresso::TempiScansione().scansione);
    // Rounds and frame are not locked, so the user's values stand over the school's giri=2.
    QCOMPARE(v.tempi.giri, 5);
    QCOMPARE(v.cornice, 12);
    QSettings file(scuola.fileName(), QSettings::IniFormat);
    QStringList avvisi;
    const ingresso::ImpostazioniDellaScuola s =
        ingresso::LeggiImpostazioniDellaScuola(file, &avvisi);
    // Only real settings remain in the locked list; the unknown name goes to the warnings.
    QCOMPARE(s.bloccate, (QStringList{u"modo"_s, u"gruppi"_s, u"scansione"_s}));
    QCOMPARE(avvisi.size(), 1);
    QVERIFY(avvisi.first().contains(u"velocita"_s));
}

namespace {

// A policy of the templates: its value's name and what Group Policy may write there.
struct Politica {
    // This is the name of the element that declared the value, and it picks how the policy test
    // builds its good and bad values.
    QString tipo; // enum, decimal, boolean
    // An enum's items, gathered from the string elements nested inside it.
    QStringList valori;
    // minValue and maxValue read with toInt, so a missing attribute gives 0.
    int minimo = 0;
    int massimo = 0;
};

// Every $(string.x) and $(presentation.x) a file names, and every id it defines.
void Nomi(const QString& percorso, QSet<QString>* usati, QSet<QString>* definiti,
          QMap<QString, Politica>* politiche, QString* errore) {
    QFile f(percorso);
    // A file that will not open leaves the sets untouched and reports through `errore`.
    if (!f.open(QIODevice::ReadOnly)) {
        *errore = percorso + u": non si apre"_s;
        return;
    }
    QXmlStreamReader xml(&f);
    QString politica;
    while (!xml.atEnd()) {
        // readNext returns 0 for an invalid token. Only start elements are inspected, and the loop
        // ends at the end of the document or at an error.
        if (!xml.readNext() || !xml.isStartElement()) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        for (const QXmlStreamAttribute& at : a) {
            const QString v = at.value().toString();
            if (v.startsWith(u"$(")) {
                // The "$(" and the closing ")" are cut off, so "$(string.x)" is stored as
                // "string.x". That matches the form the definitions below are stored in.
                usati->insert(v.mid(2).chopped(1));
            }
        }
        const QString nome = xml.name().toString();
        // When policies are collected, a string element met after a policy has started is an enum
        // item, and readElementText consumes its text. With `politiche` null, as for the language
        // files, every string element counts as a definition.
        if (nome == u"string" && politiche != nullptr && !politica.isEmpty()) {
            (*politiche)[politica].valori << xml.readElementText(); // an item of an enum
        } else if (nome == u"string") {
            definiti->insert(u"string."_s + a.value(u"id"_s).toString());
        } else if (nome == u"presentation") {
            definiti->insert(u"presentation."_s + a.value(u"id"_s).toString());
        } else if (nome == u"policy") {
            // This is remembered, so the value element that follows can be checked against the
            // policy that holds it.
            politica = a.value(u"name"_s).toString();
        } else if (politiche != nullptr && a.hasAttribute(u"valueName"_s) &&
                   (nome == u"enum" || nome == u"decimal" || nome == u"boolean")) {
            // Policies are keyed by the registry value name, which the test then compares with the
            // setting keys.
            Politica& p = (*politiche)[a.value(u"valueName"_s).toString()];
            p.tipo = nome;
            p.minimo = a.value(u"minValue"_s).toInt();
            p.massimo = a.value(u"maxValue"_s).toInt();
            // Every value element's id must equal its enclosing policy's name.
            if (a.value(u"id"_s) != politica) {
                *errore = u"%1: l'elemento non ha il nome della politica"_s.arg(politica);
            }
        }
    }
    // A parse error replaces any earlier message with the parser's own and its line.
    if (xml.hasError()) {
        *errore = u"%1: %2 alla riga %3"_s.arg(percorso, xml.errorString()).arg(xml.lineNumber());
    }
}

// What the settings make of a policy's value, written as the registry's reader writes it.
QStringList AvvisiPer(const QString& chiave, const QString& valore) {
    // The warnings come from a fresh file holding just this value, apart from the key below.
    QTemporaryDir cartella;
    QSettings file(cartella.filePath(u"p.ini"_s), QSettings::IniFormat);
    // A learned key is given in the file. Without it, a policy that selects the learned-key switch
    // would draw a warning of its own, as the tasto=0 row in settingsFromAFile shows.
    file.setValue(u"scansione/tasto"_s, 65); // "interruttore=tasto" wants one
    file.setValue(u"scansione/"_s + chiave, valore);
    // The value is synced to disk before LeggiImpostazioni reads the same file.
    file.sync();
    QStringList avvisi;
    ingresso::LeggiImpostazioni(file, &avvisi);
    return avvisi;
}

} // namespace

// The policy templates: well-formed, one policy for each setting, the Italian and English
// texts for every name they use, and each value they can write one that the settings take
// (the ranges the same, times in tenths of a second, one past each end refused).
void TestScansione::policyTemplates() {
    // TABELLA_ADMX is the templates' path, provided to the build. It is empty where the templates
    // are not checked, and then the test is skipped.
    const QString admx = QStringLiteral(TABELLA_ADMX);
    if (admx.isEmpty()) {
        QSKIP("the templates are checked by the Linux build");
    }
    QSet<QString> usati, definiti;
    QMap<QString, Politica> politiche;
    QString errore;
    Nomi(admx, &usati, &definiti, &politiche, &errore);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // The policies' value names and the keys of the settings must be the same set, with none
    // missing on either side.
    QCOMPARE(QSet<QString>(politiche.keyBegin(), politiche.keyEnd()),
             QSet<QString>(ingresso::ChiaviImpostazioni().begin(),
                           ingresso::ChiaviImpostazioni().end()));
    for (const QString& lingua : {u"it-IT"_s, u"en-US"_s}) {
        QSet<QString> testi;
        QSet<QString> altri;
        const QString adml = QFileInfo(admx).dir().filePath(lingua + u"/tabella.adml"_s);
        // The language files only supply definitions. What they reference themselves lands in
        // `altri` and is not checked.
        Nomi(adml, &altri, &testi, nullptr, &errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        // Every name the template references must be defined in each language's texts.
        for (const QString& u : usati) {
            QVERIFY2(testi.contains(u), qPrintable(lingua + u": manca "_s + u));
        }
    }
    for (auto it = politiche.cbegin(); it != politiche.cend(); ++it) {
        const QString& k = it.key();
        const Politica& p = it.value();
        QStringList buoni, cattivi;
        if (p.tipo == u"enum") {
            buoni = p.valori;
        } else if (p.tipo == u"boolean") {
            buoni = {u"1"_s, u"0"_s};
        } else {
            // Keys held in seconds take tenths in the template. A minValue of 5 is written "0.5",
            // and one below it "0.4".
            const auto testo = [&](int n) {
                return ingresso::ChiaveInSecondi(k) ? QString::number(n / 10.0, 'f', 1)
                                                    : QString::number(n);
            };
            buoni = {testo(p.minimo), testo(p.massimo)};
            cattivi = {testo(p.minimo - 1), testo(p.massimo + 1)};
        }
        // An enum with no items would test nothing, so it fails here.
        QVERIFY2(!buoni.isEmpty(), qPrintable(k));
        for (const QString& v : buoni) {
            // Each good value must draw no warning.
            QVERIFY2(AvvisiPer(k, v).isEmpty(), qPrintable(k + u" = "_s + v));
        }
        for (const QString& v : cattivi) {
            // Each value one step past either end must draw exactly one warning.
            QVERIFY2(AvvisiPer(k, v).size() == 1, qPrintable(k + u" = "_s + v));
        }
    }
}

// A school's defaults in the system-wide folder; what the user set wins over them.
void TestScansione::schoolDefaultsUnderTheUsers() {
    QTemporaryDir sistema, utente;
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, sistema.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, utente.path());
    QVERIFY(QDir().mkpath(sistema.filePath(u"Tabella"_s)));
    QVERIFY(QDir().mkpath(utente.filePath(u"Tabella"_s)));
    QFile scuola(sistema.filePath(u"Tabella/tabella.ini"_s));
    QVERIFY(scuola.open(QIODevice::WriteOnly));
    // The school sets mode, scan time and rounds; the user sets only the scan time.
    scuola.write("[scansione]\nmodo=automatica\nscansione=3.0\ngiri=2\n");
    scuola.close();
    QFile mio(utente.filePath(u"Tabella/tabella.ini"_s));
    QVERIFY(mio.open(QIODevice::WriteOnly));
    mio.write("[scansione]\nscansione=2.0\n");
    mio.close();
    const ingresso::ImpostazioniScansione v = ingresso::ImpostazioniDelProgramma();
    QCOMPARE(v.modo, ModoScansione::Automatica);
    // The user's 2.0 s wins over the school's 3.0. Mode and rounds come from the school.
    QCOMPARE(v.tempi.scansione, 2000);
    QCOMPARE(v.tempi.giri, 2);
    // Saving targets the user's file in the user scope, never the system-wide one.
    QCOMPARE(ingresso::FileImpostazioniUtente(), mio.fileName());
}

// Settings that cannot be written are said so, whoever runs the test (root included).
void TestScansione::anUnwritableFolder() {
    QTemporaryDir cartella;
    // A plain file is created where a folder is expected. No file can be made beneath it, whatever
    // the permissions of the user running the test.
    QFile unFile(cartella.filePath(u"non-una-cartella"_s));
    QVERIFY(unFile.open(QIODevice::WriteOnly));
    unFile.close();
    QSettings file(unFile.fileName() + u"/tabella.conf"_s, QSettings::IniFormat);
    QString perche;
    // Default settings are written to a path under that plain file. The write must fail and give
    // its reason.
    QVERIFY(!ingresso::ScriviImpostazioni(file, {}, &perche));
    QVERIFY2(perche.startsWith(u"Le impostazioni non sono state salvate"_s), qPrintable(perche));
}

QTEST_MAIN(TestScansione)
#include "tst_scansione.moc"
