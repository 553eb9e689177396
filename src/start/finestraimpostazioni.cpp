#include "start/finestraimpostazioni.h"

#include "core/tavolozza.h"
#include "input/interruttore.h"
#include "input/voce.h"
#include "keyboard/keys.h"
#include "toolkit/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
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
const char* const kPulsantiProva[3] = {"Uno", "Due", "Tre"};

QString NomeDelTasto(int codice) {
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
        return QChar(codice);
    }
    if (codice >= 112 && codice <= 135) {
        return QStringLiteral("F%1").arg(codice - 111);
    }
    return codice == 0 ? QStringLiteral("nessuno") : QStringLiteral("codice %1").arg(codice);
}

} // namespace

AnteprimaScansione::AnteprimaScansione(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(90);
    setAccessibleName(QStringLiteral("Prova della scansione"));
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (scansione_) {
            scansione_->Scatta(orologio_.elapsed());
            Programma();
        }
    });
    orologio_.start();
}

void AnteprimaScansione::Prova(const ImpostazioniScansione& impostazioni) {
    impostazioni_ = impostazioni;
    // Manual scanning is tried with Space and Enter, as the child will use them.
    ingresso::Bersaglio& bersaglio = *this;
    scansione_ =
        std::make_unique<ingresso::Scansione>(impostazioni.modo, impostazioni.tempi, bersaglio);
    evidenziato_ = 0;
    scelto_.clear();
    scansione_->Ricomincia(orologio_.elapsed());
    Programma();
}

void AnteprimaScansione::Programma() {
    if (scansione_ && scansione_->Scadenza()) {
        timer_.start(int(std::max<qint64>(0, *scansione_->Scadenza() - orologio_.elapsed())));
    } else {
        timer_.stop();
    }
    update();
}

void AnteprimaScansione::Passo() {
    evidenziato_ = (evidenziato_ + 1) % 3;
}

void AnteprimaScansione::Conferma() {
    scelto_ = QString::fromUtf8(kPulsantiProva[evidenziato_]);
    evidenziato_ = 0;
}

void AnteprimaScansione::keyPressEvent(QKeyEvent* event) {
    if (!scansione_ || event->isAutoRepeat() || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (impostazioni_.modo == ModoScansione::Manuale) {
        if (event->key() == Qt::Key_Space) {
            Passo();
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Conferma();
        }
        update();
        return;
    }
    if (impostazioni_.interruttore == Interruttore::SoloMouse ||
        (impostazioni_.interruttore == Interruttore::TastoImparato &&
         platform::VirtualKey(*event) != impostazioni_.tasto)) {
        return;
    }
    scansione_->Giu(orologio_.elapsed());
    Programma();
}

void AnteprimaScansione::keyReleaseEvent(QKeyEvent* event) {
    if (scansione_ && !event->isAutoRepeat()) {
        scansione_->Su(orologio_.elapsed());
        Programma();
    }
}

void AnteprimaScansione::mousePressEvent(QMouseEvent*) {
    setFocus(Qt::MouseFocusReason);
    if (scansione_ && impostazioni_.modo != ModoScansione::Manuale &&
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
    const int larghezza = (width() - 40) / 3;
    const int cornice = impostazioni_.cornice;
    for (int i = 0; i < 3; ++i) {
        const QRect r(10 + i * (larghezza + 10), 5, larghezza, height() - 30);
        const bool acceso = i == evidenziato_;
        p.fillRect(r,
                   platform::ToQColor(acceso ? tavolozza::ColoreFuoco : tavolozza::ColoreRiposo));
        if (acceso) {
            const double tenuta = scansione_ ? scansione_->Tenuta(orologio_.elapsed()) : 0;
            platform::DrawFocusFrame(p, r, cornice, true, tenuta);
            if (tenuta > 0) {
                QTimer::singleShot(40, this, qOverload<>(&QWidget::update));
            }
        }
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(kPulsantiProva[i]));
    }
    p.drawText(QRect(10, height() - 22, width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
               scelto_.isEmpty()
                   ? (hasFocus() ? QStringLiteral("Premi il sensore per provare.")
                                 : QStringLiteral("Fai clic qui per provare i tempi."))
                   : QStringLiteral("Scelto: %1").arg(scelto_));
}

FinestraImpostazioni::FinestraImpostazioni(const ImpostazioniScansione& attuali, QSettings& file,
                                           QWidget* parent)
    : QDialog(parent), file_(file) {
    setWindowTitle(QStringLiteral("Impostazioni"));
    setObjectName(QStringLiteral("Impostazioni"));
    ingresso::NonScansionare(*this);
    auto* colonna = new QVBoxLayout(this);

    auto* come = new QGroupBox(QStringLiteral("Come sceglie il bambino"), this);
    auto* moduloCome = new QFormLayout(come);
    modo_ = new QComboBox(come);
    modo_->addItem(QStringLiteral("Scansione manuale: barra spaziatrice e Invio"));
    modo_->addItem(QStringLiteral("Scansione automatica: un sensore sceglie"));
    modo_->addItem(QStringLiteral("Scansione a passi: un sensore avanza, l'attesa sceglie"));
    modo_->addItem(QStringLiteral("Scansione inversa: il sensore tenuto avanza, lasciato sceglie"));
    moduloCome->addRow(QStringLiteral("Modo di scansione"), modo_);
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

    auto* tempi = new QGroupBox(QStringLiteral("Tempi (in secondi)"), this);
    auto* moduloTempi = new QFormLayout(tempi);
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
    if (!ingresso::Voce::Disponibile()) {
        auto* percheNo = new QLabel(ingresso::Voce::PercheNo(), segni);
        percheNo->setWordWrap(true);
        moduloSegni->addRow(percheNo);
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

    auto* bottoni = new QDialogButtonBox(this);
    QPushButton* predefiniti =
        bottoni->addButton(QStringLiteral("Valori predefiniti"), QDialogButtonBox::ResetRole);
    bottoni->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bottoni->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    colonna->addWidget(bottoni);

    connect(bottoni, &QDialogButtonBox::accepted, this, &FinestraImpostazioni::accept);
    connect(bottoni, &QDialogButtonBox::rejected, this, &FinestraImpostazioni::reject);
    connect(predefiniti, &QPushButton::clicked, this, [this] { Mostra({}); });
    connect(impara_, &QPushButton::clicked, this, [this] {
        imparando_ = true;
        tasto_->setText(QStringLiteral("Premi ora il tasto del sensore\u2026"));
        setFocus(Qt::OtherFocusReason);
    });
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
    Mostra(attuali);
}

void FinestraImpostazioni::Mostra(const ImpostazioniScansione& v) {
    modo_->setCurrentIndex(int(v.modo));
    interruttore_->setCurrentIndex(int(v.interruttore));
    codiceTasto_ = v.tasto;
    tasto_->setText(NomeDelTasto(codiceTasto_));
    for (std::size_t i = 0; i < std::size(ingresso::kTempi); ++i) {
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
    Aggiorna();
}

ImpostazioniScansione FinestraImpostazioni::Valori() const {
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
    return v;
}

// What does not apply to the mode chosen is switched off, and the strip tries the new values.
void FinestraImpostazioni::Aggiorna() {
    const ImpostazioniScansione v = Valori();
    const bool unSensore = v.modo != ModoScansione::Manuale;
    interruttore_->setEnabled(unSensore);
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
        serve = serve && unSensore;
        if (tempi_[i] != nullptr) {
            tempi_[i]->setEnabled(serve);
        } else {
            giri_->setEnabled(serve);
        }
    }
    anteprima_->Prova(v);
}

// While the window learns the switch's key, the next key pressed is that key.
void FinestraImpostazioni::keyPressEvent(QKeyEvent* event) {
    if (imparando_ && !event->isAutoRepeat()) {
        imparando_ = false;
        codiceTasto_ = platform::VirtualKey(*event);
        tasto_->setText(NomeDelTasto(codiceTasto_));
        Aggiorna();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FinestraImpostazioni::accept() {
    ImpostazioniScansione v = Valori();
    if (v.interruttore == Interruttore::TastoImparato && v.tasto == 0) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Prima di salvare, premi \u00abImpara il tasto\u00bb "
                                            "e poi il tasto del sensore."));
        return;
    }
    if (!ingresso::ScriviImpostazioni(file_, v, &errore_)) {
        QMessageBox::warning(this, windowTitle(), errore_);
        return;
    }
    errore_.clear();
    QDialog::accept();
}
