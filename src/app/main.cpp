/*
 * Starts the program: names the application, sets the window icon, applies the program's scanning
 * settings, starts it and runs the event loop.
 */
#include "input/impostazioni.h"
#include "shared/icona.h"
#include "start/programma.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tabella"));
    platform::Form::SetProgramIcon(IconaProgramma());

    Programma programma;
    programma.ImpostaScansione(ingresso::ImpostazioniDelProgramma());
    programma.Avvia();
    return QApplication::exec();
}
