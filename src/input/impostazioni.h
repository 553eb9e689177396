#pragma once

// The teacher's scanning settings: how the child scans, what counts as the switch, the
// timings and the cues. Kept in the user's configuration folder (~/.config/Tabella/tabella.ini,
// an INI file); a school sets defaults for every user in the system-wide one
// (/etc/xdg/Tabella/tabella.ini), which the user's own settings override. A file that is missing,
// unreadable, malformed or out of range gives the defaults, each value kept within its range,
// and says so on standard error; reading never writes.

#include "input/scansione.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QSettings;

namespace ingresso {

enum class Interruttore {
    Qualsiasi,     // any key and any mouse button
    TastoImparato, // the one key learned in the settings window
    SoloMouse,     // the mouse buttons only
};

struct ImpostazioniScansione {
    ModoScansione modo = ModoScansione::Manuale;
    Interruttore interruttore = Interruttore::Qualsiasi;
    int tasto = 0; // the learned key: its virtual-key code (a mouse button's too)
    TempiScansione tempi;
    int cornice = 6;         // the highlighted button's frame, in pixels
    bool voce = false;       // the highlighted button's name spoken
    bool ticchettio = false; // a tick at each step
    bool gruppi = false;     // scanning by groups (a row, then its buttons)
    // Manual scanning's two switches, learned, besides Space and Enter: a virtual-key code,
    // the mouse buttons being theirs too (1 left, 2 right, 4 middle, 5 and 6 the side ones);
    // 0 when none was learned.
    int avanza = 0;
    int sceglie = 0;
    // Pointer dwell: how long the pointer rests on a button to press it (ms), how far it may
    // wander off the button meanwhile (pixels), and whether, after a press, resting on the same
    // button presses it again after another dwell (else only once the pointer has left it).
    int sostaPuntatore = 1000;
    int tolleranza = 15;
    bool ripetiSenzaUscire = false;

    friend bool operator==(const ImpostazioniScansione&, const ImpostazioniScansione&);
};
bool operator==(const TempiScansione& a, const TempiScansione& b);

// Each timing's range, in milliseconds, for the file and the settings window.
struct Intervallo {
    const char* chiave; // the key in the file, in seconds with one decimal
    int TempiScansione::*campo;
    int minimo;
    int massimo;
};
extern const Intervallo kTempi[6];
constexpr int kCorniceMinima = 3;
constexpr int kCorniceMassima = 24;
constexpr int kSostaPuntatoreMinima = 300;
constexpr int kSostaPuntatoreMassima = 5000;
constexpr int kTolleranzaMassima = 40;
// The mouse buttons' virtual-key codes, which a learned switch may be.
bool CodiceDelMouse(int codice);

// Reads the settings; every problem found is one Italian line in `avvisi`.
ImpostazioniScansione LeggiImpostazioni(QSettings& file, QStringList* avvisi);
// Writes them; false (and why, in Italian) when they could not be written.
bool ScriviImpostazioni(QSettings& file, const ImpostazioniScansione& valori, QString* perche);

// Every setting's key in the file ("modo", "scansione", "puntatore_sosta"...), in the window's
// order; and one setting copied, by its key.
const QStringList& ChiaviImpostazioni();
void CopiaImpostazione(const QString& chiave, const ImpostazioniScansione& da,
                       ImpostazioniScansione& a);
// Whether the key is a time, kept in seconds with one decimal.
bool ChiaveInSecondi(const QString& chiave);

// What a school locked: settings that come before the user's and that the settings window
// shows greyed. The system-wide file locks those it lists (bloccate=modo, gruppi) at its own
// values, or at the defaults where it gives none; on Windows the policies (the registry's
// SOFTWARE\Policies\Tabella, the machine's before the user's) lock theirs, before the file.
struct ImpostazioniDellaScuola {
    ImpostazioniScansione valori;
    QStringList bloccate; // their keys
};
ImpostazioniDellaScuola LeggiImpostazioniDellaScuola(QSettings& sistema, QStringList* avvisi);
// The settings the user's file (or else the system-wide one) gives, with the school's locks
// laid over them.
ImpostazioniScansione ConLaScuola(ImpostazioniScansione v, const ImpostazioniDellaScuola& s);

// The policies of the operating system: each locked setting's key and its value, written as in
// the settings file. None on Linux: there the system-wide file is the school's word.
QList<std::pair<QString, QString>> PoliticheDelSistema();

// The program's own settings files, user and system-wide.
QString FileImpostazioniUtente();
// Reads the program's settings from its own files and the school's locks, writing every
// problem to standard error.
ImpostazioniScansione ImpostazioniDelProgramma();
// The school's locks alone, as the settings window shows them.
ImpostazioniDellaScuola ImpostazioniDellaScuolaDelProgramma();

} // namespace ingresso
