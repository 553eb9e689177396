#pragma once

// The teacher's settings window, "Impostazioni": how the child scans, what counts as the
// switch, the timings and the frame. Ordinary widgets, never scanned: the teacher works it
// with the mouse and the keyboard. A strip of three buttons tries the timings shown before
// they are saved. OK saves them in the user's settings file; "Valori predefiniti" puts the
// defaults back in the window; "Annulla" leaves everything as it was.

#include "input/impostazioni.h"
#include "input/puntamento.h"
#include "input/scansione.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSettings;
class QSpinBox;

// Three buttons scanned with the timings in the window, the switch being any key or click
// while the strip has the focus; by groups, "Uno" and "Due" are a group and "Tre" another. By
// pointer dwell the pointer resting on a button chooses it; in manual scanning the learned
// switches step and choose as Space and Enter do.
class AnteprimaScansione final : public QWidget, private ingresso::Bersaglio {
public:
    explicit AnteprimaScansione(QWidget* parent);
    // Starts again with these settings.
    void Prova(const ingresso::ImpostazioniScansione& impostazioni);
    int Evidenziato() const { return evidenziato_; }
    const QString& Scelto() const { return scelto_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Passo() override;
    void Conferma() override;
    int Pulsanti() const override;
    int Gruppi() const override { return impostazioni_.gruppi ? 2 : 0; }
    void PassoGruppo() override;
    int EntraGruppo() override;
    void EsciGruppo() override {}
    void Programma();
    QRect Rettangolo(int i) const;
    // The group of a button: 0 for "Uno" and "Due", 1 for "Tre".
    static int GruppoDi(int i) { return i < 2 ? 0 : 1; }
    // A manual key or click: the learned switch's step or choice, if it is one.
    bool Manuale(int codice);

    std::unique_ptr<ingresso::Scansione> scansione_;
    std::unique_ptr<ingresso::Sosta> sosta_;
    ingresso::ImpostazioniScansione impostazioni_;
    QElapsedTimer orologio_;
    QTimer timer_;
    int evidenziato_ = 0;
    QString scelto_;
};

class FinestraImpostazioni final : public QDialog {
public:
    // The window shows `attuali`; OK writes to `file`.
    FinestraImpostazioni(const ingresso::ImpostazioniScansione& attuali, QSettings& file,
                         QWidget* parent = nullptr);

    // What the window shows now.
    ingresso::ImpostazioniScansione Valori() const;
    void Mostra(const ingresso::ImpostazioniScansione& valori);
    // The settings the school locked: shown greyed, "impostato dalla scuola", at the school's
    // values, which neither the window nor "Valori predefiniti" change.
    void Blocca(const ingresso::ImpostazioniDellaScuola& scuola);
    // Why the last OK could not save, if it could not.
    const QString& Errore() const { return errore_; }

    void accept() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void Aggiorna();
    // Learns the next key (or, for manual scanning's switches, mouse button) pressed.
    enum class Imparo { Niente, Tasto, Avanza, Sceglie };
    void Impara(Imparo cosa);
    QLabel* EtichettaDi(Imparo cosa) const;
    // The widget that shows a setting, by its key in the file.
    QWidget* CampoDi(const QString& chiave) const;

    QSettings& file_;
    QComboBox* modo_;
    QComboBox* interruttore_;
    QPushButton* impara_;
    QLabel* tasto_;
    int codiceTasto_ = 0;
    Imparo imparando_ = Imparo::Niente;
    QComboBox* gruppi_;
    QPushButton* imparaAvanza_;
    QPushButton* imparaSceglie_;
    QPushButton* dimentica_;
    QLabel* avanza_;
    QLabel* sceglie_;
    int codiceAvanza_ = 0;
    int codiceSceglie_ = 0;
    QDoubleSpinBox* sostaPuntatore_;
    QSpinBox* tolleranza_;
    QComboBox* dopo_;
    std::array<QDoubleSpinBox*, 6> tempi_{};
    QSpinBox* giri_;
    QSpinBox* cornice_;
    QCheckBox* voce_;
    QCheckBox* ticchettio_;
    AnteprimaScansione* anteprima_;
    QString errore_;
    ingresso::ImpostazioniDellaScuola scuola_;
};
