/*
 * The voice of a build without speech: it never speaks, always reports itself unavailable, and
 * explains why to the teacher in Italian.
 */
#include "input/voce.h"

namespace ingresso {

Voce::Voce(QObject* parent) : QObject(parent) {
}

bool Voce::Di(const QString&) {
    return false;
}

bool Voce::Disponibile() {
    return false;
}

QString Voce::PercheNo() {
    return QStringLiteral("Questa versione del programma non ha la voce: \u00e8 stata costruita "
                          "senza la sintesi vocale di Qt.");
}

QString Voce::Quale() {
    return {};
}

} // namespace ingresso
