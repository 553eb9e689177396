// Linux has no policies of its own for a program: the system-wide settings file is the
// school's word.

#include "input/impostazioni.h"

namespace ingresso {

void PoliticheDelSistema(QSettings&, QStringList*) {
}

} // namespace ingresso
