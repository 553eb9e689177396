#pragma once

// The one switch of a child who can press only one: in automatic or step scanning, the
// switch's presses are taken from the keyboard and the mouse before any window sees them
// (the child's other keys do nothing then), and the scan acts on the button that has the focus
// in the active window: a step is the scanning step that Space makes there (on a command
// button or a message's buttons, the next button), a confirmation is what Enter does there.
// The teacher's windows (the settings) and the menus are not scanned: there keys and clicks
// reach the windows as ever.
//
// Scanning by groups highlights the screen's groups first (see gruppi.h): the group shows the
// same frame around all its buttons, and the focus rests on its first switched-on button.
//
// The highlighted button shows a thick frame of the width the teacher chose and, while the
// switch is held for its hold time, how much of it is done. If the teacher wants, its name is
// spoken (Qt's speech, through speech-dispatcher on Linux) and each step ticks.

#include "input/impostazioni.h"
#include "input/scansione.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace ingresso {

class Voce;

// Marks a window whose keys and clicks are the teacher's, never the switch's.
void NonScansionare(QWidget& finestra);
// A window of the child's: not the teacher's, and no menu open. The ways in act only there.
bool DelBambino(const QWidget* finestra);
// The program's window that a window of the desktop shows; null when none does.
QWidget* FinestraDi(QObject* finestra);

class InterruttoreUnico final : public QObject, private Bersaglio {
public:
    explicit InterruttoreUnico(const ImpostazioniScansione& impostazioni);
    ~InterruttoreUnico() override;

    const ImpostazioniScansione& Impostazioni() const { return impostazioni_; }
    // For measuring: each automatic step or dwell as it is made, against the time it was due.
    void SuScatto(std::function<void(qint64 dovuto, qint64 fatto)> f) { suScatto_ = std::move(f); }
    // What the scan did, for a test: "P" a step, "C" a confirmation, in order.
    const QString& Fatto() const { return fatto_; }
    // For a test: time from this clock instead of the real one, and what is due by its time
    // done at once (the timer is left out).
    void UsaOrologio(std::function<qint64()> orologio) { finto_ = std::move(orologio); }
    void Avanza();
    const Scansione& Stato() const { return scansione_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // The scan's target: the button with the focus in the active window.
    void Passo() override;
    void Conferma() override;
    int Pulsanti() const override;
    int Gruppi() const override;
    void PassoGruppo() override;
    int EntraGruppo() override;
    void EsciGruppo() override;
    // Scanning inside a group now: its steps and rounds stay in it.
    bool InUnGruppo() const;
    // The frame around the highlighted group, where it is now; hidden when none is.
    void SegnaGruppo();

    qint64 Adesso() const { return finto_ ? finto_() : orologio_.elapsed(); }
    void Programma();
    void Scatto();
    void FuocoCambiato(QWidget* prima, QWidget* ora);
    void Segna(QWidget* pulsante);
    void Giu();
    void Su();
    // A key, or a mouse button, of the switch, pressed or let go over any of the program's
    // windows.
    bool Tasto(QWidget* finestra, const QKeyEvent& k);
    bool Mouse(QWidget* finestra, QWidget* sotto, bool premuto);
    bool DaScansionare(QWidget* finestra) const;
    // A new highlight's name, spoken.
    void Annuncia(QWidget* pulsante);
    void Di(const QString& nome);

    ImpostazioniScansione impostazioni_;
    Scansione scansione_;
    QElapsedTimer orologio_;
    QTimer timer_;                          // the next time due
    QTimer avanzamento_;                    // redraws the hold's progress while the switch is held
    QPointer<QWidget> segnato_;             // the button showing the frame
    QString gruppo_;                        // the group of the highlighted button: window and array
    class CorniceGruppo;                    // the frame drawn around a highlighted group
    QPointer<CorniceGruppo> corniceGruppo_; // the one showing, or last shown
    std::vector<QPointer<CorniceGruppo>> cornici_; // each window's
    bool giu_ = false;
    bool muovendo_ = false;      // the focus moved by a group's step: its name said by the step
    quint32 tastoGiu_ = 0;       // the key holding the switch down, if a key
    Voce* voce_ = nullptr;       // made when first needed: only with spoken names
    class ClicDietroUnaFinestra; // a click or key where a waiting window blocks the others
    std::unique_ptr<ClicDietroUnaFinestra> clicDietro_;
    std::function<void(qint64, qint64)> suScatto_;
    std::function<qint64()> finto_;
    QString fatto_;
};

} // namespace ingresso
