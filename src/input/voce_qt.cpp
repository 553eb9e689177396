/*
 * The voice through Qt's speech: the engine is made, set to Italian, on the first name said, and
 * each later name first stops the one being said.
 */
#include "input/voce.h"

#include <QLocale>
#include <QTextToSpeech>

namespace ingresso {

Voce::Voce(QObject* parent) : QObject(parent) {
}

bool Voce::Di(const QString& nome) {
    if (motore_ == nullptr) {
        auto* motore = new QTextToSpeech(this);
        motore->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        motore_ = motore;
    }
    auto* motore = static_cast<QTextToSpeech*>(motore_);
    motore->stop();
    motore->say(nome);
    // Only an engine in its error state counts as not taking the name.
    return motore->state() != QTextToSpeech::Error;
}

bool Voce::Disponibile() {
    return true;
}

QString Voce::PercheNo() {
    return {};
}

QString Voce::Quale() {
    return {}; // speech-dispatcher's choice, by the language
}

} // namespace ingresso
