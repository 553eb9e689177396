#pragma once

// The highlighted buttons' names spoken aloud, in Italian: through Qt's speech on Linux
// (speech-dispatcher), through Windows' own speech interface (SAPI 5) on Windows, an Italian
// voice when one is installed and otherwise the default one. A build or a computer without a
// voice has one that says nothing, and the settings window tells the teacher why.

#include <QObject>
#include <QString>

namespace ingresso {

class Voce final : public QObject {
public:
    explicit Voce(QObject* parent);
    // Says the name, cutting short the one being said; false when the speech engine did not
    // take it. The engine is loaded the first time: a program that never speaks does not pay
    // for it.
    bool Di(const QString& nome);

    // Whether this build on this computer can speak at all; when not, why, in words for the
    // teacher. Which voice speaks, when the system says (empty when it does not).
    static bool Disponibile();
    static QString PercheNo();
    static QString Quale();

private:
    QObject* motore_ = nullptr; // the speech engine, made on first use
};

} // namespace ingresso
