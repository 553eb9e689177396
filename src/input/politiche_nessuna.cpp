// Linux has no policies of its own for a program: the system-wide settings file is the
// school's word.

#include "input/impostazioni.h"

namespace ingresso {

QList<std::pair<QString, QString>> PoliticheDelSistema() {
    return {};
}

} // namespace ingresso
