#include "input/voce.h"

namespace ingresso {

Voce::Voce(QObject* parent) : QObject(parent) {
}

void Voce::Di(const QString&) {
}

bool Voce::Disponibile() {
    return false;
}

QString Voce::PercheNo() {
    return QStringLiteral("Questa versione del programma non ha la voce: \u00e8 stata costruita "
                          "senza la sintesi vocale di Qt.");
}

} // namespace ingresso
