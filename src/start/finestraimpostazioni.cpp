/*
 * A settings dialog for how a child scans and chooses, with a three-button strip that tries the
 * values before they are saved. The constructor builds a scrolling form for the mode, the switch,
 * the two manual switches, the pointer dwell, the timings and the highlight's look. Every change
 * goes through Aggiorna: it reads the whole form back through Valori, enables only what the chosen
 * mode uses, disables the fields the school locked, and restarts the strip. Learning a switch puts
 * an application-wide event filter in place until the next key or mouse press. accept writes the
 * values into the QSettings file.
 */
#include "start/finestraimpostazioni.h"

#include "core/tavolozza.h"
#include "input/duesensori.h"
#include "input/interruttore.h"
#include "input/voce.h"
#include "keyboard/keys.h"
#include "toolkit/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

using ingresso::ImpostazioniScansione;
using ingresso::Interruttore;
using ingresso::ModoScansione;

namespace {

// What the window calls each timing, in the order of the timings' table.
const char* const kNomiTempi[6] = {
    "Tempo di scansione (ogni pulsante resta evidenziato)",
    "Pausa in pi\u00f9 sul primo pulsante",
    "Giri senza pressione prima di fermarsi",
    "Tempo di pressione (il sensore conta se tenuto cos\u00ec a lungo)",
    "Pressioni ignorate dopo una pressione contata",
    "Attesa che sceglie il pulsante (scansione a passi)",
};
// In group scanning, paintEvent frames buttons 0 and 1 together as one group and button 2 as the
// other, and the stepping methods below move within that split.
const char* const kPulsantiProva[3] = {"Uno", "Due", "Tre"};

// The readable name of a learned code, shown beside each learn button and in the duplicate
// warning. The mouse codes are tested first, then the ranges: 50 gives "2", 99 gives "3 del
// tastierino", 113 gives "F2", 0 gives "nessuno", and an unmatched code such as 200 gives "codice
// 200".
QString NomeDelTasto(int codice) {
    switch (codice) {
    case 1:
        return QStringLiteral("pulsante sinistro del mouse");
    case 2:
        return QStringLiteral("pulsante destro del mouse");
    case 4:
        return QStringLiteral("pulsante centrale del mouse");
    case 5:
    case 6:
        return QStringLiteral("pulsante laterale %1 del mouse").arg(codice - 4);
    default:
        break;
    }
    if (codice == platform::vk::Space) {
        return QStringLiteral("barra spaziatrice");
    }
    if (codice == platform::vk::Return) {
        return QStringLiteral("Invio");
    }
    if (codice >= 48 && codice <= 57) {
        return QString::number(codice - 48);
    }
    if (codice >= 96 && codice <= 105) {
        return QStringLiteral("%1 del tastierino").arg(codice - 96);
    }
    if (codice >= 65 && codice <= 90) {
        // For 65 to 90 the character with that code is the name itself, so 65 gives "A".
        return QChar(codice);
    }
    if (codice >= 112 && codice <= 135) {
        return QStringLiteral("F%1").arg(codice - 111);
    }
    return codice == 0 ? QStringLiteral("nessuno") : QStringLiteral("codice %1").arg(codice);
}

} // namespace

// Strong focus lets the strip receive keys after a click. The single-shot precise timer is
// re-armed by Programma after every tick, and orologio_ is the one time base passed to both
// Scansione and Sosta.
AnteprimaScansione::AnteprimaScansione(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // for pointer dwell
    setMinimumHeight(90);
    setAccessibleName(QStringLiteral("Prova della scansione"));
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    // The scan and the dwell are advanced with the same elapsed time. A non-zero result from
    // Sosta::Scatta is the button number that mouseMoveEvent gave (1 to 3), so subtracting one
    // indexes kPulsantiProva and shows that button as chosen.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (scansione_) {
            scansione_->Scatta(orologio_.elapsed());
        }
        if (sosta_) {
            if (const quintptr premuto = sosta_->Scatta(orologio_.elapsed())) {
                evidenziato_ = int(premuto) - 1;
                scelto_ = QString::fromUtf8(kPulsantiProva[evidenziato_]);
            }
        }
        Programma();
    });
    orologio_.start();
}

// Aggiorna calls this on every change, so the scan is rebuilt from scratch each time. The
// highlight and the last choice are reset so that no state carries over from the old values.
void AnteprimaScansione::Prova(const ImpostazioniScansione& impostazioni) {
    impostazioni_ = impostazioni;
    // Manual scanning is tried with Space and Enter, as the child will use them.
    ingresso::Bersaglio& bersaglio = *this;
    // The widget passes itself as the Bersaglio that the new scan acts on.
    scansione_ = std::make_unique<ingresso::Scansione>(impostazioni.modo, impostazioni.tempi,
                                                       bersaglio, impostazioni.gruppi);
    // A dwell exists only in pointer mode. Elsewhere sosta_ stays null, and paintEvent, Programma
    // and the mouse handlers test for that.
    sosta_.reset();
    if (impostazioni.modo == ModoScansione::Puntamento) {
        sosta_ = std::make_unique<ingresso::Sosta>(
            impostazioni.sostaPuntatore, impostazioni.tolleranza, impostazioni.ripetiSenzaUscire);
    }
    evidenziato_ = 0;
    scelto_.clear();
    // The scan restarts at the current clock, and Programma then arms the timer for its first
    // deadline.
    scansione_->Ricomincia(orologio_.elapsed());
    Programma();
}

void AnteprimaScansione::Programma() {
    // When there is a dwell, its deadline replaces the scan's. The delay never goes below zero: a
    // deadline of 1200 at elapsed 1250 starts the timer at 0 and fires at once. With no deadline
    // the timer stops, and the strip is always repainted.
    std::optional<qint64> prossima = scansione_ ? scansione_->Scadenza() : std::nullopt;
    if (sosta_) {
        prossima = sosta_->Scadenza();
    }
    if (prossima) {
        timer_.start(int(std::max<qint64>(0, *prossima - orologio_.elapsed())));
    } else {
        timer_.stop();
    }
    update();
}

void AnteprimaScansione::Passo() {
    // Inside a group the highlight stays within it: in group 0 it toggles between 0 and 1 (1 - 0 =
    // 1, 1 - 1 = 0), and in the other group it stays on 2. Otherwise it cycles 0, 1, 2, 0.
    if (impostazioni_.gruppi && scansione_ && !scansione_->SuiGruppi()) {
        // Inside a group: its buttons only.
        evidenziato_ = GruppoDi(evidenziato_) == 0 ? 1 - evidenziato_ : 2;
        return;
    }
    evidenziato_ = (evidenziato_ + 1) % 3;
}

int AnteprimaScansione::Pulsanti() const {
    if (impostazioni_.gruppi && scansione_ && !scansione_->SuiGruppi()) {
        // This is how many buttons the scan moves over now: 2 inside group 0, 1 inside the other
        // group, and 3 when scanning buttons or groups from the top.
        return GruppoDi(evidenziato_) == 0 ? 2 : 1;
    }
    return 3;
}

void AnteprimaScansione::PassoGruppo() {
    // Between groups the highlight stands on each group's first button, which is 0 or 2.
    evidenziato_ = GruppoDi(evidenziato_) == 0 ? 2 : 0;
}

int AnteprimaScansione::EntraGruppo() {
    // Enters the highlighted group at its first button and returns that group's size, the same
    // numbers Pulsanti gives.
    evidenziato_ = GruppoDi(evidenziato_) == 0 ? 0 : 2;
    return GruppoDi(evidenziato_) == 0 ? 2 : 1;
}

bool AnteprimaScansione::Manuale(int codice) {
    // Code 0 is an unlearned switch. Refusing it here means an unset avanza or sceglie can never
    // match. A false result lets keyPressEvent fall back to Space and Enter.
    if (codice == 0) {
        return false;
    }
    if (codice == impostazioni_.avanza) {
        Passo();
    } else if (codice == impostazioni_.sceglie) {
        Conferma();
    } else {
        return false;
    }
    update();
    return true;
}

QRect AnteprimaScansione::Rettangolo(int i) const {
    // These are three equal buttons with 10 pixel margins and gaps, leaving the bottom 30 pixels
    // for the status line. A width of 340 gives (340 - 40) / 3 = 100 per button, at x = 10, 120
    // and 230.
    const int larghezza = (width() - 40) / 3;
    return {10 + i * (larghezza + 10), 5, larghezza, height() - 30};
}

void AnteprimaScansione::mouseMoveEvent(QMouseEvent* event) {
    if (!sosta_) {
        return;
    }
    // The button under the pointer is numbered from 1, with 0 meaning none. Its rectangle goes to
    // the dwell along with the point, so the dwell can apply its tolerance around that button.
    const QPoint dove = event->position().toPoint();
    quintptr sotto = 0;
    QRect r;
    for (int i = 0; i < 3; ++i) {
        if (Rettangolo(i).contains(dove)) {
            sotto = quintptr(i + 1);
            r = Rettangolo(i);
        }
    }
    sosta_->Muovi(orologio_.elapsed(), dove, sotto, r);
    Programma();
}

void AnteprimaScansione::leaveEvent(QEvent*) {
    if (sosta_) {
        // Leaving the widget tells the dwell the pointer is gone, and Programma re-arms or stops
        // the timer to match.
        sosta_->Esci();
        Programma();
    }
}

void AnteprimaScansione::Conferma() {
    // Records the highlighted button's name for the status line and sends the highlight back to
    // the first button.
    scelto_ = QString::fromUtf8(kPulsantiProva[evidenziato_]);
    evidenziato_ = 0;
}

void AnteprimaScansione::keyPressEvent(QKeyEvent* event) {
    // Tab, Backtab and Escape go to the base class so focus can still move and the dialog can
    // close. Auto-repeats are dropped so that a held key counts as one press.
    if (!scansione_ || event->isAutoRepeat() || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // In pointer mode only the mouse dwell chooses, so keys do nothing.
    if (impostazioni_.modo == ModoScansione::Puntamento) {
        return;
    }
    if (impostazioni_.modo == ModoScansione::Manuale) {
        // The learned two-switch codes are checked first. Failing those, Space advances and Return
        // or Enter confirms, and any other key only repaints.
        if (Manuale(platform::VirtualKey(*event))) {
            return;
        }
        if (event->key() == Qt::Key_Space) {
            Passo();
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Conferma();
        }
        update();
        return;
    }
    // In one-switch modes, SoloMouse ignores every key and TastoImparato accepts only the learned
    // code. Any other choice takes any key as the switch press.
    if (impostazioni_.interruttore == Interruttore::SoloMouse ||
        (impostazioni_.interruttore == Interruttore::TastoImparato &&
         platform::VirtualKey(*event) != impostazioni_.tasto)) {
        return;
    }
    scansione_->Giu(orologio_.elapsed());
    Programma();
}

void AnteprimaScansione::keyReleaseEvent(QKeyEvent* event) {
    // Every release that is not an auto-repeat is passed to Su, and Programma reschedules for the
    // scan's new deadline.
    if (scansione_ && !event->isAutoRepeat()) {
        scansione_->Su(orologio_.elapsed());
        Programma();
    }
}

void AnteprimaScansione::mousePressEvent(QMouseEvent* event) {
    // A click first gives the strip focus, so later key presses reach it. This is why the status
    // line changes its text once the strip has focus.
    setFocus(Qt::MouseFocusReason);
    if (impostazioni_.modo == ModoScansione::Manuale &&
        Manuale(ingresso::CodiceDelPulsante(event->button()))) {
        return;
    }
    // Any mouse button is a switch press in the one-switch modes, except when the switch is a
    // learned key.
    if (scansione_ && impostazioni_.modo != ModoScansione::Manuale &&
        impostazioni_.modo != ModoScansione::Puntamento &&
        impostazioni_.interruttore != Interruttore::TastoImparato) {
        scansione_->Giu(orologio_.elapsed());
        Programma();
    }
}

void AnteprimaScansione::mouseReleaseEvent(QMouseEvent*) {
    if (scansione_) {
        scansione_->Su(orologio_.elapsed());
        Programma();
    }
}

void AnteprimaScansione::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int cornice = impostazioni_.cornice;
    // Group framing applies only without a dwell. When the hold progress or the dwell fill is
    // above zero, another repaint is requested 40 ms later, which animates them between timer
    // ticks.
    const bool suiGruppi = scansione_ && scansione_->SuiGruppi() && !sosta_;
    const double tenuta = scansione_ ? scansione_->Tenuta(orologio_.elapsed()) : 0;
    const double pieno = sosta_ ? sosta_->Riempimento(orologio_.elapsed()) : 0;
    if (tenuta > 0 || pieno > 0) {
        QTimer::singleShot(40, this, qOverload<>(&QWidget::update));
    }
    for (int i = 0; i < 3; ++i) {
        const QRect r = Rettangolo(i);
        // In pointer mode no button is lit. Only the dwell's target gets a frame and a fill bar in
        // proportion to pieno: 0.5 on a 100 pixel button gives (100 - 8) * 0.5 = 46 pixels.
        const bool acceso = i == evidenziato_ && !sosta_;
        p.fillRect(r,
                   platform::ToQColor(acceso ? tavolozza::ColoreFuoco : tavolozza::ColoreRiposo));
        // While scanning groups, the single-button frame gives way to the group frame, which is
        // drawn after the loop so it lies over the buttons.
        if (acceso && !suiGruppi) {
            platform::DrawFocusFrame(p, r, cornice, true, tenuta);
        }
        if (sosta_ && sosta_->Bersaglio() == quintptr(i + 1) && pieno > 0) {
            platform::DrawFocusFrame(p, r, 3, true, 0);
            p.fillRect(QRect(r.left() + 4, r.bottom() - 12, int((r.width() - 8) * pieno), 8),
                       QColor(0, 0, 128));
        }
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(kPulsantiProva[i]));
    }
    if (suiGruppi) {
        const QRect gruppo =
            GruppoDi(evidenziato_) == 0 ? Rettangolo(0) | Rettangolo(1) : Rettangolo(2);
        platform::DrawFocusFrame(p, gruppo, cornice, true, tenuta);
    }
    // The last choice wins over the hints. Without a choice, the hint depends on whether there is
    // a dwell and then on whether the strip has focus.
    p.drawText(QRect(10, height() - 22, width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
               scelto_.isEmpty()
                   ? (sosta_       ? QStringLiteral("Tieni il puntatore fermo su un pulsante.")
                      : hasFocus() ? QStringLiteral("Premi il sensore per provare.")
                                   : QStringLiteral("Fai clic qui per provare i tempi."))
                   : QStringLiteral("Scelto: %1").arg(scelto_));
}

FinestraImpostazioni::FinestraImpostazioni(const ImpostazioniScansione& attuali, QSettings& file,
                                           QWidget* parent)
    : QDialog(parent), file_(file) {
    setWindowTitle(QStringLiteral("Impostazioni"));
    setObjectName(QStringLiteral("Impostazioni"));
    ingresso::NonScansionare(*this);
    // The settings scroll when the screen is too short for them (a school laptop's 768
    // pixels); the window's buttons stay below them.
    auto* esterno = new QVBoxLayout(this);
    auto* scorre = new QScrollArea(this);
    scorre->setWidgetResizable(true);
    scorre->setFrameShape(QFrame::NoFrame);
    auto* contenuto = new QWidget(scorre);
    auto* colonna = new QVBoxLayout(contenuto);
    colonna->setContentsMargins(0, 0, 0, 0);

    auto* come = new QGroupBox(QStringLiteral("Come sceglie il bambino"), this);
    auto* moduloCome = new QFormLayout(come);
    modo_ = new QComboBox(come);
    // The item order must follow ModoScansione's values, because Mostra and Valori turn index and
    // enum into each other with plain int casts. The same holds for interruttore_, and in gruppi_
    // and dopo_ index 1 stands for true.
    modo_->addItem(QStringLiteral("Scansione manuale: barra spaziatrice e Invio"));
    modo_->addItem(QStringLiteral("Scansione automatica: un sensore sceglie"));
    modo_->addItem(QStringLiteral("Scansione a passi: un sensore avanza, l'attesa sceglie"));
    modo_->addItem(QStringLiteral("Scansione inversa: il sensore tenuto avanza, lasciato sceglie"));
    modo_->addItem(QStringLiteral("Puntamento con sosta: il pulsante sotto il puntatore si "
                                  "riempie e si preme"));
    moduloCome->addRow(QStringLiteral("Modo di scansione"), modo_);
    gruppi_ = new QComboBox(come);
    gruppi_->addItem(QStringLiteral("un pulsante alla volta"));
    gruppi_->addItem(QStringLiteral("a gruppi: prima la riga, poi i suoi pulsanti"));
    moduloCome->addRow(QStringLiteral("Scansione con un sensore"), gruppi_);
    interruttore_ = new QComboBox(come);
    interruttore_->addItem(QStringLiteral("Qualsiasi tasto o pulsante del mouse"));
    interruttore_->addItem(QStringLiteral("Un solo tasto, imparato qui"));
    interruttore_->addItem(QStringLiteral("Solo i pulsanti del mouse"));
    moduloCome->addRow(QStringLiteral("Sensore"), interruttore_);
    impara_ = new QPushButton(QStringLiteral("Impara il tasto"), come);
    tasto_ = new QLabel(come);
    auto* rigaTasto = new QHBoxLayout;
    rigaTasto->addWidget(impara_);
    rigaTasto->addWidget(tasto_, 1);
    moduloCome->addRow(QStringLiteral("Tasto del sensore"), rigaTasto);
    colonna->addWidget(come);

    auto* due = new QGroupBox(
        QStringLiteral("Scansione manuale con due sensori (oltre a barra spaziatrice e Invio)"),
        this);
    auto* moduloDue = new QFormLayout(due);
    imparaAvanza_ = new QPushButton(QStringLiteral("Impara \u00abavanza\u00bb"), due);
    avanza_ = new QLabel(due);
    auto* rigaAvanza = new QHBoxLayout;
    rigaAvanza->addWidget(imparaAvanza_);
    rigaAvanza->addWidget(avanza_, 1);
    moduloDue->addRow(QStringLiteral("Sensore che avanza"), rigaAvanza);
    imparaSceglie_ = new QPushButton(QStringLiteral("Impara \u00absceglie\u00bb"), due);
    sceglie_ = new QLabel(due);
    auto* rigaSceglie = new QHBoxLayout;
    rigaSceglie->addWidget(imparaSceglie_);
    rigaSceglie->addWidget(sceglie_, 1);
    moduloDue->addRow(QStringLiteral("Sensore che sceglie"), rigaSceglie);
    dimentica_ = new QPushButton(QStringLiteral("Dimentica i due sensori"), due);
    moduloDue->addRow(dimentica_);
    colonna->addWidget(due);

    auto* puntamento = new QGroupBox(QStringLiteral("Puntamento con sosta"), this);
    auto* moduloPuntamento = new QFormLayout(puntamento);
    sostaPuntatore_ = new QDoubleSpinBox(puntamento);
    sostaPuntatore_->setDecimals(1);
    sostaPuntatore_->setSingleStep(0.1);
    sostaPuntatore_->setRange(ingresso::kSostaPuntatoreMinima / 1000.0,
                              ingresso::kSostaPuntatoreMassima / 1000.0);
    sostaPuntatore_->setSuffix(QStringLiteral(" s"));
    moduloPuntamento->addRow(QStringLiteral("Sosta sul pulsante per premerlo"), sostaPuntatore_);
    tolleranza_ = new QSpinBox(puntamento);
    tolleranza_->setRange(0, ingresso::kTolleranzaMassima);
    tolleranza_->setSuffix(QStringLiteral(" pixel"));
    moduloPuntamento->addRow(QStringLiteral("Il puntatore pu\u00f2 uscire dal pulsante di"),
                             tolleranza_);
    dopo_ = new QComboBox(puntamento);
    dopo_->addItem(QStringLiteral("quando il puntatore ne \u00e8 uscito"));
    dopo_->addItem(QStringLiteral("dopo un'altra sosta"));
    moduloPuntamento->addRow(QStringLiteral("Dopo una pressione si riempie di nuovo"), dopo_);
    colonna->addWidget(puntamento);

    auto* tempi = new QGroupBox(QStringLiteral("Tempi (in secondi)"), this);
    auto* moduloTempi = new QFormLayout(tempi);
    // Each kTempi row gets a field whose label comes from kNomiTempi at the same index. The giri
    // row gets an integer box that shows "mai" at its minimum, and its tempi_ slot stays null.
    // Mostra, Valori, Aggiorna and CampoDi all test for that null slot.
    for (std::size_t i = 0; i < std::size(ingresso::kTempi); ++i) {
        const ingresso::Intervallo& t = ingresso::kTempi[i];
        if (t.campo == &ingresso::TempiScansione::giri) {
            giri_ = new QSpinBox(tempi);
            giri_->setRange(t.minimo, t.massimo);
            giri_->setSpecialValueText(QStringLiteral("mai"));
            moduloTempi->addRow(QString::fromUtf8(kNomiTempi[i]), giri_);
            continue;
        }
        auto* campo = new QDoubleSpinBox(tempi);
        campo->setDecimals(1);
        campo->setSingleStep(0.1);
        // The table's limits are in milliseconds and the box shows seconds, so each limit is
        // divided by 1000.
        campo->setRange(t.minimo / 1000.0, t.massimo / 1000.0);
        campo->setSuffix(QStringLiteral(" s"));
        tempi_[i] = campo;
        moduloTempi->addRow(QString::fromUtf8(kNomiTempi[i]), campo);
    }
    colonna->addWidget(tempi);

    auto* segni = new QGroupBox(QStringLiteral("Come si vede il pulsante evidenziato"), this);
    auto* moduloSegni = new QFormLayout(segni);
    cornice_ = new QSpinBox(segni);
    cornice_->setRange(ingresso::kCorniceMinima, ingresso::kCorniceMassima);
    cornice_->setSuffix(QStringLiteral(" pixel"));
    moduloSegni->addRow(QStringLiteral("Spessore della cornice"), cornice_);
    voce_ = new QCheckBox(QStringLiteral("Pronuncia il nome del pulsante evidenziato"), segni);
    moduloSegni->addRow(voce_);
    // When no voice is available, the reason is shown under the check box, and Aggiorna keeps the
    // check box disabled.
    if (!ingresso::Voce::Disponibile()) {
        auto* percheNo = new QLabel(ingresso::Voce::PercheNo(), segni);
        percheNo->setWordWrap(true);
        moduloSegni->addRow(percheNo);
    } else if (const QString quale = ingresso::Voce::Quale(); !quale.isEmpty()) {
        moduloSegni->addRow(
            new QLabel(QStringLiteral("Parla la voce \u00ab%1\u00bb.").arg(quale), segni));
    }
    ticchettio_ = new QCheckBox(QStringLiteral("Un breve suono a ogni passo"), segni);
    moduloSegni->addRow(ticchettio_);
    colonna->addWidget(segni);

    auto* prova =
        new QGroupBox(QStringLiteral("Prova (i tempi qui sopra, prima di salvarli)"), this);
    auto* colonnaProva = new QVBoxLayout(prova);
    anteprima_ = new AnteprimaScansione(prova);
    colonnaProva->addWidget(anteprima_);
    colonna->addWidget(prova);
    scorre->setWidget(contenuto);
    esterno->addWidget(scorre, 1);

    auto* bottoni = new QDialogButtonBox(this);
    QPushButton* predefiniti =
        bottoni->addButton(QStringLiteral("Valori predefiniti"), QDialogButtonBox::ResetRole);
    bottoni->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bottoni->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    esterno->addWidget(bottoni);

    connect(bottoni, &QDialogButtonBox::accepted, this, &FinestraImpostazioni::accept);
    connect(bottoni, &QDialogButtonBox::rejected, this, &FinestraImpostazioni::reject);
    // The defaults are a default-built ImpostazioniScansione, and Mostra passes it through
    // ConLaScuola first, so the school's values still hold.
    connect(predefiniti, &QPushButton::clicked, this, [this] { Mostra({}); });
    connect(impara_, &QPushButton::clicked, this, [this] { Impara(Imparo::Tasto); });
    connect(imparaAvanza_, &QPushButton::clicked, this, [this] { Impara(Imparo::Avanza); });
    connect(imparaSceglie_, &QPushButton::clicked, this, [this] { Impara(Imparo::Sceglie); });
    connect(dimentica_, &QPushButton::clicked, this, [this] {
        codiceAvanza_ = codiceSceglie_ = 0;
        Mostra(Valori()); // a switch the school set stays
    });
    // All field changes funnel into Aggiorna. Mostra's setters fire these connections as they go,
    // but its own final Aggiorna call sees the complete values.
    const auto cambiato = [this] { Aggiorna(); };
    connect(modo_, &QComboBox::currentIndexChanged, this, cambiato);
    connect(interruttore_, &QComboBox::currentIndexChanged, this, cambiato);
    for (QDoubleSpinBox* campo : tempi_) {
        if (campo != nullptr) {
            connect(campo, &QDoubleSpinBox::valueChanged, this, cambiato);
        }
    }
    connect(giri_, &QSpinBox::valueChanged, this, cambiato);
    connect(cornice_, &QSpinBox::valueChanged, this, cambiato);
    connect(gruppi_, &QComboBox::currentIndexChanged, this, cambiato);
    connect(sostaPuntatore_, &QDoubleSpinBox::valueChanged, this, cambiato);
    connect(tolleranza_, &QSpinBox::valueChanged, this, cambiato);
    connect(dopo_, &QComboBox::currentIndexChanged, this, cambiato);
    Mostra(attuali);

    // As tall as the settings, if the screen has room; the scroll bar's width beside them.
    const QSize serve =
        contenuto->sizeHint() +
        QSize(scorre->verticalScrollBar()->sizeHint().width(),
              bottoni->sizeHint().height() + 3 * esterno->spacing()) +
        QSize(esterno->contentsMargins().left() + esterno->contentsMargins().right(),
              esterno->contentsMargins().top() + esterno->contentsMargins().bottom());
    // The window is sized against the parent's screen when there is a parent, and otherwise
    // against its own.
    const QRect schermo = (parent != nullptr ? parent->screen() : screen())->availableGeometry();
    resize(std::min(serve.width(), schermo.width()),
           std::min(serve.height(), schermo.height() - 40 /* the title bar */));
}

// Maps a settings key to its widget. The timing keys come from kTempi's chiave, with the giri row
// giving giri_. A learned switch maps to its learn button. An unknown key gives nullptr, which
// Blocca and Aggiorna skip.
QWidget* FinestraImpostazioni::CampoDi(const QString& k) const {
    for (std::size_t i = 0; i < std::size(ingresso::kTempi); ++i) {
        if (k == QLatin1String(ingresso::kTempi[i].chiave)) {
            return tempi_[i] != nullptr ? static_cast<QWidget*>(tempi_[i]) : giri_;
        }
    }
    const std::pair<const char16_t*, QWidget*> campi[] = {
        {u"modo", modo_},
        {u"gruppi", gruppi_},
        {u"interruttore", interruttore_},
        {u"tasto", impara_},
        {u"avanza", imparaAvanza_},
        {u"sceglie", imparaSceglie_},
        {u"puntatore_sosta", sostaPuntatore_},
        {u"puntatore_tolleranza", tolleranza_},
        {u"puntatore_dopo", dopo_},
        {u"cornice", cornice_},
        {u"voce", voce_},
        {u"ticchettio", ticchettio_},
    };
    for (const auto& [chiave, campo] : campi) {
        if (k == QStringView(chiave)) {
            return campo;
        }
    }
    return nullptr;
}

void FinestraImpostazioni::Blocca(const ingresso::ImpostazioniDellaScuola& scuola) {
    scuola_ = scuola;
    const QString dallaScuola = QStringLiteral(" (impostato dalla scuola)");
    // Each locked key is marked where its name is shown: a check box carries its own text, and any
    // other field's form label gets the suffix.
    for (const QString& k : scuola.bloccate) {
        QWidget* campo = CampoDi(k);
        if (campo == nullptr) {
            continue;
        }
        campo->setToolTip(QStringLiteral("Impostato dalla scuola"));
        if (auto* casella = qobject_cast<QCheckBox*>(campo)) {
            casella->setText(casella->text() + dallaScuola);
            continue;
        }
        // The row's label says it; the learned switches' label is the row's.
        auto* modulo = qobject_cast<QFormLayout*>(campo->parentWidget()->layout());
        // labelForField finds only widgets that sit directly in a row. The learn buttons sit
        // inside a nested QHBoxLayout, so the rows whose field is a layout holding the widget are
        // searched instead.
        QWidget* etichetta = modulo != nullptr ? modulo->labelForField(campo) : nullptr;
        if (etichetta == nullptr && modulo != nullptr) {
            for (int r = 0; r < modulo->rowCount() && etichetta == nullptr; ++r) {
                QLayoutItem* f = modulo->itemAt(r, QFormLayout::FieldRole);
                if (f != nullptr && f->layout() != nullptr && f->layout()->indexOf(campo) >= 0) {
                    QLayoutItem* l = modulo->itemAt(r, QFormLayout::LabelRole);
                    etichetta = l != nullptr ? l->widget() : nullptr;
                }
            }
        }
        if (auto* l = qobject_cast<QLabel*>(etichetta)) {
            l->setText(l->text() + dallaScuola);
        }
    }
    // Showing the values again lets the school's values replace the ones on screen, and Aggiorna
    // then disables the locked fields.
    Mostra(Valori());
}

void FinestraImpostazioni::Mostra(const ImpostazioniScansione& scelti) {
    // ConLaScuola is applied to the values before anything is shown, so a locked setting keeps the
    // school's value whatever scelti holds.
    const ImpostazioniScansione v = ingresso::ConLaScuola(scelti, scuola_);
    modo_->setCurrentIndex(int(v.modo));
    interruttore_->setCurrentIndex(int(v.interruttore));
    codiceTasto_ = v.tasto;
    tasto_->setText(NomeDelTasto(codiceTasto_));
    for (std::size_t i = 0; i < std::size(ingresso::kTempi); ++i) {
        // The timings are kept in milliseconds and shown in seconds, so 1500 appears as 1.5. The
        // rounds count is shown as it is.
        const int valore = v.tempi.*ingresso::kTempi[i].campo;
        if (tempi_[i] != nullptr) {
            tempi_[i]->setValue(valore / 1000.0);
        } else {
            giri_->setValue(valore);
        }
    }
    cornice_->setValue(v.cornice);
    voce_->setChecked(v.voce);
    ticchettio_->setChecked(v.ticchettio);
    gruppi_->setCurrentIndex(v.gruppi ? 1 : 0);
    codiceAvanza_ = v.avanza;
    codiceSceglie_ = v.sceglie;
    avanza_->setText(NomeDelTasto(v.avanza));
    sceglie_->setText(NomeDelTasto(v.sceglie));
    sostaPuntatore_->setValue(v.sostaPuntatore / 1000.0);
    tolleranza_->setValue(v.tolleranza);
    dopo_->setCurrentIndex(v.ripetiSenzaUscire ? 1 : 0);
    Aggiorna();
}

ImpostazioniScansione FinestraImpostazioni::Valori() const {
    // This is the reverse of Mostra, read entirely from the widgets and the learned codes. Seconds
    // are multiplied by 1000 and rounded, so 0.7 s gives 700 even when the product lands just
    // below it.
    ImpostazioniScansione v;
    v.modo = ModoScansione(modo_->currentIndex());
    v.interruttore = Interruttore(interruttore_->currentIndex());
    v.tasto = codiceTasto_;
    for (std::size_t i = 0; i < std::size(ingresso::kTempi); ++i) {
        v.tempi.*ingresso::kTempi[i].campo =
            tempi_[i] != nullptr ? int(std::lround(tempi_[i]->value() * 1000)) : giri_->value();
    }
    v.cornice = cornice_->value();
    v.voce = voce_->isChecked();
    v.ticchettio = ticchettio_->isChecked();
    v.gruppi = gruppi_->currentIndex() == 1;
    v.avanza = codiceAvanza_;
    v.sceglie = codiceSceglie_;
    v.sostaPuntatore = int(std::lround(sostaPuntatore_->value() * 1000));
    v.tolleranza = tolleranza_->value();
    v.ripetiSenzaUscire = dopo_->currentIndex() == 1;
    return v;
}

// What does not apply to the mode chosen is switched off, and the strip tries the new values.
void FinestraImpostazioni::Aggiorna() {
    // Aggiorna works from what the form shows now, so a change is reflected before it is saved.
    const ImpostazioniScansione v = Valori();
    const bool puntamento = v.modo == ModoScansione::Puntamento;
    const bool manuale = v.modo == ModoScansione::Manuale;
    const bool unSensore = !manuale && !puntamento;
    interruttore_->setEnabled(unSensore);
    gruppi_->setEnabled(unSensore);
    imparaAvanza_->setEnabled(manuale);
    imparaSceglie_->setEnabled(manuale);
    dimentica_->setEnabled(manuale && (v.avanza != 0 || v.sceglie != 0));
    sostaPuntatore_->setEnabled(puntamento);
    tolleranza_->setEnabled(puntamento);
    dopo_->setEnabled(puntamento);
    voce_->setEnabled(unSensore && ingresso::Voce::Disponibile());
    ticchettio_->setEnabled(unSensore);
    impara_->setEnabled(unSensore && v.interruttore == Interruttore::TastoImparato);
    for (std::size_t i = 0; i < std::size(ingresso::kTempi); ++i) {
        const auto campo = ingresso::kTempi[i].campo;
        // The scan time is the automatic and the inverse scan's; the pause on the first and the
        // rounds the automatic one's, the dwell the step scan's; the rest every mode's.
        bool serve = true;
        if (campo == &ingresso::TempiScansione::scansione) {
            serve = v.modo == ModoScansione::Automatica || v.modo == ModoScansione::Inversa;
        } else if (campo == &ingresso::TempiScansione::pausaPrimo ||
                   campo == &ingresso::TempiScansione::giri) {
            serve = v.modo == ModoScansione::Automatica;
        } else if (campo == &ingresso::TempiScansione::sosta) {
            serve = v.modo == ModoScansione::Passo;
        }
        // Because of this, the manual and pointer modes enable none of the timings.
        serve = serve && unSensore;
        if (tempi_[i] != nullptr) {
            tempi_[i]->setEnabled(serve);
        } else {
            giri_->setEnabled(serve);
        }
    }
    // Locked fields are disabled after everything above, so no rule for the mode can enable them
    // again.
    for (const QString& k : scuola_.bloccate) {
        if (QWidget* campo = CampoDi(k)) {
            campo->setEnabled(false);
        }
    }
    // The strip is restarted with the values just read, so the child's test always uses what is on
    // screen.
    anteprima_->Prova(v);
}

void FinestraImpostazioni::Impara(Imparo cosa) {
    imparando_ = cosa;
    // The label shows the prompt until a press arrives. The filter is installed on the whole
    // application, so the press is caught whichever widget has focus.
    EtichettaDi(cosa)->setText(cosa == Imparo::Tasto
                                   ? QStringLiteral("Premi ora il tasto del sensore\u2026")
                                   : QStringLiteral("Premi ora il tasto o il pulsante del mouse "
                                                    "del sensore\u2026"));
    setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

QLabel* FinestraImpostazioni::EtichettaDi(Imparo cosa) const {
    return cosa == Imparo::Avanza ? avanza_ : cosa == Imparo::Sceglie ? sceglie_ : tasto_;
}

// While the window learns a switch, the next key pressed (or, for manual scanning's two, the
// next mouse button pressed in the window) is that switch. A code that the other of the two
// already has is not taken.
bool FinestraImpostazioni::eventFilter(QObject* receiver, QEvent* event) {
    if (imparando_ == Imparo::Niente) {
        // When nothing is being learned, events pass through untouched.
        return QDialog::eventFilter(receiver, event);
    }
    // The value -1 marks an event that is not a press to learn from, such as an auto-repeat. Mouse
    // presses count only for the two manual switches, and only on widgets inside this dialog.
    int codice = -1;
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (!k->isAutoRepeat()) {
            codice = platform::VirtualKey(*k);
        }
    } else if (event->type() == QEvent::MouseButtonPress && imparando_ != Imparo::Tasto &&
               receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == this) {
        codice = ingresso::CodiceDelPulsante(static_cast<QMouseEvent*>(event)->button());
    }
    // Anything left at -1 returns false, so it reaches its receiver and learning goes on.
    if (codice <= 0) {
        return codice == 0; // a mouse button without a code: ignored while learning
    }
    const Imparo cosa = imparando_;
    // The filter is removed before the code is stored, so one press learns exactly one code.
    imparando_ = Imparo::Niente;
    qApp->removeEventFilter(this);
    if (cosa == Imparo::Tasto) {
        codiceTasto_ = codice;
    } else if ((cosa == Imparo::Avanza ? codiceSceglie_ : codiceAvanza_) == codice) {
        EtichettaDi(cosa)->setText(
            QStringLiteral("%1 \u00e8 gi\u00e0 l'altro sensore: premi \u00abImpara\u00bb e un "
                           "altro tasto")
                .arg(NomeDelTasto(codice)));
        Aggiorna();
        return true;
    } else {
        (cosa == Imparo::Avanza ? codiceAvanza_ : codiceSceglie_) = codice;
    }
    EtichettaDi(cosa)->setText(NomeDelTasto(codice));
    Aggiorna();
    return true;
}

void FinestraImpostazioni::accept() {
    ImpostazioniScansione v = Valori();
    // A learned-key switch with no key (code 0) is refused, and the dialog stays open so the key
    // can be learned.
    if (v.interruttore == Interruttore::TastoImparato && v.tasto == 0) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Prima di salvare, premi \u00abImpara il tasto\u00bb "
                                            "e poi il tasto del sensore."));
        return;
    }
    // When writing the file fails, ScriviImpostazioni fills errore_. It is shown, and the dialog
    // stays open with the values unsaved.
    if (!ingresso::ScriviImpostazioni(file_, v, &errore_)) {
        QMessageBox::warning(this, windowTitle(), errore_);
        return;
    }
    errore_.clear();
    QDialog::accept();
}
