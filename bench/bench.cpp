// Measurements of the program side by side with a bare Qt window built the same way. Each
// run does one measurement and prints "name value" lines; scripts/bench.sh alternates the
// runs and makes the table.
//
//   avvio programma|base   process start to the first completed paint, and the resident set
//   ridimensiona           the exercise screen's resize step, 1024x768 <-> 3840x2160, and plain
//                          moves of the same widgets, taking turns in one process
//   tasto programma|base   a keyboard digit to the repainted answer cell
//   inattivo               CPU time in 10 s of idling with the exercise screen open
//   sessione               thirty exercises, for an instruction count under callgrind
//   scansione              how late each of 200 automatic scanning steps comes
//   costo                  a whole table answered right, for every table, by one switch at the
//                          default timings (one button at a time, then by groups) and by pointer
//                          dwell at its default: on the program's own screens, on the ways'
//                          own clock (no real waiting), a child who never misses

#include "input/gruppi.h"
#include "shared/icona.h"
#include "start/programma.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

double Adesso() { // CLOCK_MONOTONIC in milliseconds, comparable across processes
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long RssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& riga : f.readAll().split('\n')) {
        if (riga.startsWith("VmRSS:")) {
            return riga.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3 +
           (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) / 1e3;
}

// Calls `dopo` once the widget has been painted and flushed to the screen: the call is queued
// behind the paint, which the window system's flush follows in the same turn.
class Sonda final : public QObject {
public:
    Sonda(QWidget* w, std::function<void()> dopo) : dopo_(std::move(dopo)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && dopo_) {
            auto f = std::move(dopo_);
            dopo_ = nullptr;
            QMetaObject::invokeMethod(
                this, [f] { f(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> dopo_;
};

int Avvio(bool programma) {
    std::unique_ptr<Programma> p;
    std::unique_ptr<QMainWindow> base;
    QWidget* dipinto = nullptr;
    if (programma) {
        platform::Form::SetProgramIcon(IconaProgramma());
        p = std::make_unique<Programma>();
        p->Avvia();
        dipinto = p->frmInizio.Client();
    } else {
        base = std::make_unique<QMainWindow>();
        auto* label = new QLabel(QStringLiteral("Tabella"));
        base->setCentralWidget(label);
        base->showMaximized();
        dipinto = label;
    }
    Sonda sonda(dipinto, [] {
        std::printf("dipinto_ms %.3f\nrss_kb %ld\n", Adesso(), RssKb());
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

// The exercise screen's whole resize step (the proportions, the lines, the panels, as a resize
// of its client area runs them) against plain setGeometry calls that put the same widgets in
// the same places, on the same shown window, side by side in one process: the two take turns
// every other step, so that both meet the same caches and the same clock. The client area is
// resized first, untimed, with the window's own resize handling unhooked; then only the step
// is timed.
int Ridimensiona() {
    constexpr int kVolte = 4000;
    const QSize piccola(1024, 768), grande(3840, 2160);
    Programma p;
    FrmOperativo& f = p.frmOperativo;
    f.Load();
    f.Window()->showNormal();
    (void)QTest::qWaitForWindowExposed(f.Window());
    std::vector<QWidget*> widget;
    for (int i = 0; i < f.Count(); ++i) {
        if (QWidget* w = f.At(i).Widget()) {
            widget.push_back(w);
        }
    }
    std::vector<QRect> a, b;
    for (QSize s : {piccola, grande}) {
        f.Client()->resize(s);
        f.Relayout();
        for (QWidget* w : widget) {
            (s == piccola ? a : b).push_back(w->geometry());
        }
    }
    f.Client()->removeEventFilter(f.Window());
    QElapsedTimer t;
    qint64 ns[2] = {0, 0};
    for (int i = 0; i < kVolte; ++i) {
        const QSize s = i % 2 == 0 ? grande : piccola;
        const bool programma = (i / 2) % 2 == 0; // two steps each, one of either size
        f.Client()->resize(s);
        t.start();
        if (programma) {
            f.Relayout();
        } else {
            const auto& rett = s == piccola ? a : b;
            for (std::size_t k = 0; k < widget.size(); ++k) {
                widget[k]->setGeometry(rett[k]);
            }
        }
        ns[programma ? 0 : 1] += t.nsecsElapsed();
        QCoreApplication::processEvents(); // the repaint is not part of the step
    }
    std::printf("ridimensiona_ms %.4f\nridimensiona_base_ms %.4f\n",
                double(ns[0]) / 1e6 / (kVolte / 2), double(ns[1]) / 1e6 / (kVolte / 2));
    return 0;
}

int Tasto(bool programma) {
    constexpr int kVolte = 200;
    std::unique_ptr<Programma> p;
    QMainWindow base;
    QLabel* etichetta = nullptr;
    QWidget* bersaglio = nullptr;
    if (programma) {
        p = std::make_unique<Programma>();
        p->frmOperativo.Show();
        (void)QTest::qWaitForWindowActive(p->frmOperativo.Window());
        bersaglio = p->frmOperativo.Option1(0).Widget();
    } else {
        etichetta = new QLabel(QStringLiteral("?"));
        base.setCentralWidget(etichetta);
        base.showMaximized();
        (void)QTest::qWaitForWindowActive(&base);
    }
    double totale = 0;
    for (int i = 0; i < kVolte; ++i) {
        QWidget* cella = programma ? p->frmOperativo.lblRisultato(0).Widget() : etichetta;
        bool dipinta = false;
        double fine = 0;
        Sonda sonda(cella, [&] {
            fine = Adesso();
            dipinta = true;
        });
        const double inizio = Adesso();
        if (programma) {
            p->frmOperativo.Option1(0).SetFocus();
            QTest::simulateEvent(bersaglio, true, Qt::Key_1 + (i % 9), {},
                                 QString::number(1 + i % 9), false);
            QTest::simulateEvent(QApplication::focusWidget(), false, Qt::Key_1 + (i % 9), {},
                                 QString::number(1 + i % 9), false);
        } else {
            etichetta->setText(QString::number(i));
            etichetta->repaint();
        }
        while (!dipinta) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        totale += fine - inizio;
        if (programma) {
            p->frmOperativo.PremiTasto(tastierino::Cancella); // the next digit starts again
            p->frmOperativo.PremiTasto(tastierino::Cancella);
            p->frmOperativo.PremiTasto(tastierino::Cancella);
        }
        for (int k = 0; k < 5; ++k) { // nothing left over for the next stroke
            QCoreApplication::processEvents();
        }
    }
    std::printf("tasto_ms %.4f\n", totale / kVolte);
    return 0;
}

int Inattivo() {
    Programma p;
    p.Avvia();
    (void)QTest::qWaitForWindowExposed(p.frmInizio.Window());
    p.frmInizio.EseguiComando(0);
    for (int i = 0; i < 3000 && p.frmInizio.timerTendine().Enabled(); ++i) {
        QTest::qWait(10); // until the curtain has stopped
    }
    QTest::qWait(200);
    const double prima = CpuMs();
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    std::printf("inattivo_ms %.3f\n", CpuMs() - prima);
    return 0;
}

int Sessione() {
    Programma p;
    p.Avvia();
    p.frmInizio.ScegliTabella(4);
    p.frmInizio.EseguiComando(0);
    FrmOperativo& f = p.frmOperativo;
    for (int n = 0; n < 30; ++n) {
        if (f.Option1(tastierino::NuovaTabella).Enabled()) {
            f.PremiTasto(tastierino::NuovaTabella);
        }
        for (const QChar c : p.stato.Risultati[std::size_t(f.RigaCorrente)].trimmed()) {
            f.PremiTasto(c.digitValue());
        }
        f.PremiTasto(tastierino::Invio);
        QCoreApplication::processEvents();
    }
    std::printf("sessione_esercizi %d\n", int(p.stato.NumeroEsercizio));
    return p.stato.NumeroEsercizio == 30 ? 0 : 1;
}

// The automatic scan's cadence on the start screen: how late each of 200 steps comes after
// the time it was due, in milliseconds (the scan's clock counts whole milliseconds).
int Scansione() {
    Programma p;
    ingresso::ImpostazioniScansione v;
    v.modo = ingresso::ModoScansione::Automatica;
    v.tempi.scansione = 150; // shorter than a teacher may set: the same timer, sooner done
    v.tempi.pausaPrimo = 0;
    v.tempi.giri = 0;
    p.ImpostaScansione(v);
    std::vector<qint64> ritardi;
    p.interruttore->SuScatto([&ritardi](qint64 dovuto, qint64 fatto) {
        ritardi.push_back(fatto - dovuto);
        if (ritardi.size() == 200) {
            QCoreApplication::quit();
        }
    });
    p.Avvia();
    QApplication::exec();
    std::sort(ritardi.begin(), ritardi.end());
    if (ritardi.size() < 200) {
        return 1;
    }
    std::printf("scansione_mediana_ms %lld\n", static_cast<long long>(ritardi[100]));
    std::printf("scansione_peggiore_ms %lld\n", static_cast<long long>(ritardi.back()));
    return 0;
}

// The child of the cost: presses `kReazione` ms after the highlight reaches the button it wants
// (or the group that holds it), never misses, never presses elsewhere.
constexpr qint64 kReazione = 400;

struct Costo {
    qint64 ms = 0;
    int passi = 0;     // highlights moved
    int pressioni = 0; // presses of the switch, or dwells
    int esercizi = 0;
};

// The exercise screen of table `tabella`, with the given way in, its clock at `adesso`.
void AlleTabelle(Programma& p, int tabella) {
    p.Avvia();
    p.frmInizio.ScegliTabella(tabella);
    p.frmInizio.EseguiComando(0);
    (void)QTest::qWaitForWindowActive(p.frmOperativo.Window());
}

// The keypad's button that the child wants now: the next digit of the answer, then "Invio".
int Voluto(Programma& p, int digitate) {
    const QString risposta = p.stato.Risultati[std::size_t(p.frmOperativo.RigaCorrente)].trimmed();
    return digitate < risposta.size() ? risposta.at(digitate).digitValue() : tastierino::Invio;
}

Costo UnaTabellaConUnSensore(int tabella, bool gruppi, int pausaPrimo) {
    Programma p;
    ingresso::ImpostazioniScansione v;
    v.modo = ingresso::ModoScansione::Automatica;
    v.gruppi = gruppi;
    v.tempi.pausaPrimo = pausaPrimo;
    qint64 adesso = 0;
    p.ImpostaScansione(v);
    p.interruttore->UsaOrologio([&adesso] { return adesso; });
    AlleTabelle(p, tabella);
    FrmOperativo& f = p.frmOperativo;
    const ingresso::InterruttoreUnico& i = *p.interruttore;
    Costo c;
    const qint64 inizio = adesso;
    const int primo = p.stato.NumeroEsercizio;
    int riga = f.RigaCorrente;
    int digitate = 0;
    qint64 arrivato = adesso; // when the highlight came where it is
    while (p.stato.NumeroEsercizio < primo + 10 && adesso < 3'600'000) {
        if (f.RigaCorrente != riga) {
            riga = f.RigaCorrente;
            digitate = 0;
        }
        QWidget* voluto = f.Option1(Voluto(p, digitate)).Widget();
        QWidget* evidenziato = QApplication::focusWidget();
        bool giusto = evidenziato == voluto;
        if (i.Stato().SuiGruppi()) {
            const std::vector<ingresso::GruppoAcceso> g = ingresso::GruppiDelloSchermo(voluto);
            giusto = ingresso::GruppoDi(g, evidenziato) == ingresso::GruppoDi(g, voluto);
        }
        const std::optional<qint64> prossimo = i.Stato().Scadenza();
        if (giusto || !prossimo) { // the right one, or a resting scan to wake
            adesso = std::max(adesso, arrivato + kReazione);
            const int scelte = int(i.Fatto().count(u'C'));
            QWindow* w = QApplication::activeWindow()->windowHandle();
            QTest::simulateEvent(w, true, Qt::Key_F8, Qt::NoModifier, QString(), false);
            QTest::simulateEvent(w, false, Qt::Key_F8, Qt::NoModifier, QString(), false);
            ++c.pressioni;
            if (i.Fatto().count(u'C') > scelte && voluto != f.Option1(tastierino::Invio).Widget()) {
                ++digitate;
            }
            arrivato = adesso;
            continue;
        }
        adesso = *prossimo;
        const qsizetype prima = i.Fatto().size();
        p.interruttore->Avanza();
        c.passi += int(i.Fatto().size() - prima);
        arrivato = adesso;
    }
    c.ms = adesso - inizio;
    c.esercizi = p.stato.NumeroEsercizio - primo;
    return c;
}

Costo UnaTabellaConLoSguardo(int tabella) {
    Programma p;
    ingresso::ImpostazioniScansione v;
    v.modo = ingresso::ModoScansione::Puntamento;
    qint64 adesso = 0;
    p.ImpostaScansione(v);
    p.puntamento->UsaOrologio([&adesso] { return adesso; });
    AlleTabelle(p, tabella);
    FrmOperativo& f = p.frmOperativo;
    QWidget* finestra = f.Window();
    QWindow* w = finestra->windowHandle(); // the pointer's moves go to the window, as a desktop's
    Costo c;
    const int primo = p.stato.NumeroEsercizio;
    int riga = f.RigaCorrente;
    int digitate = 0;
    QWidget* ultimo = nullptr;
    while (p.stato.NumeroEsercizio < primo + 10 && adesso < 3'600'000) {
        if (f.RigaCorrente != riga) {
            riga = f.RigaCorrente;
            digitate = 0;
        }
        const int indice = Voluto(p, digitate);
        QWidget* voluto = f.Option1(indice).Widget();
        if (voluto == ultimo) {
            QTest::mouseMove(w, QPoint(2, finestra->height() - 2)); // off it, and back
        }
        QTest::mouseMove(w, voluto->mapTo(finestra, voluto->rect().center()));
        const qsizetype prima = p.puntamento->Premuti().size();
        adesso += v.sostaPuntatore;
        p.puntamento->Avanza();
        if (p.puntamento->Premuti().size() > prima) {
            ++c.pressioni;
            digitate += indice != tastierino::Invio ? 1 : 0;
        }
        ultimo = voluto;
    }
    c.ms = adesso;
    c.esercizi = p.stato.NumeroEsercizio - primo;
    return c;
}

// Every table, answered right by each way: per exercise, the highlights, the presses and the
// seconds.
int CostoDelleTabelle() {
    struct Modo {
        const char* nome;
        std::function<Costo(int)> tabella;
    };
    // The defaults, then with no pause on the first button (the pause comes once a choice
    // one button at a time, twice by groups: on the groups, and on entering one).
    const int pausa = ingresso::TempiScansione().pausaPrimo;
    const Modo modi[] = {
        {"uno_alla_volta", [=](int t) { return UnaTabellaConUnSensore(t, false, pausa); }},
        {"gruppi", [=](int t) { return UnaTabellaConUnSensore(t, true, pausa); }},
        {"uno_alla_volta_senza_pausa", [](int t) { return UnaTabellaConUnSensore(t, false, 0); }},
        {"gruppi_senza_pausa", [](int t) { return UnaTabellaConUnSensore(t, true, 0); }},
        {"sosta", [](int t) { return UnaTabellaConLoSguardo(t); }},
    };
    for (const Modo& m : modi) {
        Costo totale;
        for (int tabella = 0; tabella <= 10; ++tabella) {
            const Costo c = m.tabella(tabella);
            if (c.esercizi != 10) {
                std::fprintf(stderr, "costo: %s, tabella del %d: %d esercizi su 10\n", m.nome,
                             tabella, c.esercizi);
                return 1;
            }
            std::printf("costo_%s_tabella_%d_s %.2f\n", m.nome, tabella, c.ms / 1000.0 / 10);
            totale.ms += c.ms;
            totale.passi += c.passi;
            totale.pressioni += c.pressioni;
            totale.esercizi += c.esercizi;
        }
        const double n = totale.esercizi;
        std::printf("costo_%s_passi %.2f\n", m.nome, totale.passi / n);
        std::printf("costo_%s_pressioni %.2f\n", m.nome, totale.pressioni / n);
        std::printf("costo_%s_s %.2f\n", m.nome, totale.ms / 1000.0 / n);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    const QString cosa = a.value(1);
    const bool programma = a.value(2) != u"base";
    if (cosa == u"avvio") {
        return Avvio(programma);
    }
    if (cosa == u"ridimensiona") {
        return Ridimensiona();
    }
    if (cosa == u"tasto") {
        return Tasto(programma);
    }
    if (cosa == u"inattivo") {
        return Inattivo();
    }
    if (cosa == u"sessione") {
        return Sessione();
    }
    if (cosa == u"scansione") {
        return Scansione();
    }
    if (cosa == u"costo") {
        return CostoDelleTabelle();
    }
    std::fprintf(
        stderr,
        "uso: tabella_bench avvio|tasto [programma|base] | ridimensiona | inattivo | sessione | "
        "scansione | costo\n");
    return 2;
}
