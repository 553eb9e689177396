// A school's policies on Windows, as Group Policy writes them from tabella.admx: values under
// SOFTWARE\Policies\Tabella\scansione, the user's first and then the machine's, which wins. A
// time may be a DWORD in tenths of a second (as the policy templates write it) or text in
// seconds, as in the settings file; the other settings are a DWORD or text, as in the file.

#include "input/impostazioni.h"

#include <QSettings>

namespace ingresso {

QList<std::pair<QString, QString>> PoliticheDelSistema() {
    QList<std::pair<QString, QString>> politiche;
    const QString radici[] = {
        QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Policies\\Tabella\\scansione"),
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Tabella\\scansione"),
    };
    for (const QString& radice : radici) {
        const QSettings registro(radice, QSettings::NativeFormat);
        for (const QString& k : registro.childKeys()) {
            if (!ChiaviImpostazioni().contains(k)) {
                continue;
            }
            const QVariant v = registro.value(k);
            const bool numero = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt ||
                                v.typeId() == QMetaType::LongLong;
            politiche.append({k, numero && ChiaveInSecondi(k)
                                     ? QString::number(v.toInt() / 10.0, 'f', 1)
                                     : v.toString()});
        }
    }
    return politiche; // the machine's last: read last, they win
}

} // namespace ingresso
