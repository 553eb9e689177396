#pragma once

// The highlighted buttons' names spoken aloud, in Italian, through Qt's speech (speech-dispatcher
// on Linux). A build without Qt's speech has a voice that says nothing, and the settings window
// tells the teacher why.

#include <QObject>
#include <QString>

class QTextToSpeech;

namespace ingresso {

class Voce final : public QObject {
public:
    explicit Voce(QObject* parent);
    // Says the name, cutting short the one being said. The speech engine is loaded the first
    // time: a program that never speaks does not pay for it.
    void Di(const QString& nome);

    // Whether this build can speak at all; when not, why, in words for the teacher.
    static bool Disponibile();
    static QString PercheNo();

private:
    QTextToSpeech* motore_ = nullptr;
};

} // namespace ingresso
