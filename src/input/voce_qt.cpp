#include "input/voce.h"

#include <QLocale>
#include <QTextToSpeech>

namespace ingresso {

Voce::Voce(QObject* parent) : QObject(parent) {
}

void Voce::Di(const QString& nome) {
    if (motore_ == nullptr) {
        motore_ = new QTextToSpeech(this);
        motore_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    }
    motore_->stop();
    motore_->say(nome);
}

bool Voce::Disponibile() {
    return true;
}

QString Voce::PercheNo() {
    return {};
}

} // namespace ingresso
