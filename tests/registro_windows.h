#pragma once

// Windows' own reg.exe, run from a test as a technician's script would: true when it succeeded.

#include <QProcess>
#include <QStringList>

inline bool Reg(const QStringList& argomenti) {
    QProcess reg;
    reg.start(QStringLiteral("reg.exe"), argomenti);
    return reg.waitForFinished(60000) && reg.exitStatus() == QProcess::NormalExit &&
           reg.exitCode() == 0;
}
