#pragma once

// The groups that scanning by groups highlights, as a child sees them on each screen: the
// keypad's rows, the start screen's rows of tables and its column of commands. A table of the
// windows' designs, one row a group: buttons `da` to `a` of an array of a window, and the name
// the voice says for it. A screen that the table does not name (a message, the help's SI and
// NO, the warning's Stampa and Ricomincia) is one group: its buttons are scanned one at a time.

#include <QString>
#include <span>
#include <vector>

class QAbstractButton;
class QWidget;

namespace ingresso {

struct Gruppo {
    const char16_t* finestra; // the window's design
    const char16_t* schiera;  // the array
    int da;
    int a;
    const char16_t* nome; // what the voice says
};

std::span<const Gruppo> Gruppi();

// A group of the screen now: its row of the table, and its switched-on buttons in order.
struct GruppoAcceso {
    const Gruppo* gruppo;
    std::vector<QAbstractButton*> pulsanti;
};

// The groups of the screen that shows this button, those with a switched-on button, in the
// order of the table; none when the table has no group for it.
std::vector<GruppoAcceso> GruppiDelloSchermo(QWidget* pulsante);
// Which of them holds the button; -1 if none.
int GruppoDi(const std::vector<GruppoAcceso>& gruppi, const QWidget* pulsante);

} // namespace ingresso
