/*
 * Turns random draws into subtrahends 1 to 10 and builds the minuend sequence and the row texts;
 * the caller keeps the used marks and the table number between calls.
 */
#include "core/regoletabella.h"

#include "core/runtimeerror.h"

#include <algorithm>
#include <cmath>

namespace regole {

namespace {
int Estrai(platform::RandomSource& caso) {
    const double r = caso.Next();
    // floor(r * 10) + 1 maps r = 0.37 to 4; the clamp keeps the result within 1 to 10 for any r.
    const int valore = static_cast<int>(std::floor(r * 10.0)) + 1;
    return std::clamp(valore, 1, 10);
}
} // namespace

std::int16_t ProssimoMinuendo(std::int16_t tabella, std::int16_t tabellaScelta) {
    // Example: table 995, chosen from 5, would reach 1005, so the sequence starts over at 5 + 10 =
    // 15.
    if (int{tabella} + 10 > kMinuendoMassimo) {
        return platform::CheckedAdd(tabellaScelta, 10);
    }
    return platform::CheckedAdd(tabella, 10);
}

QString TestoRisultato(int differenza) {
    return u' ' + QString::number(differenza);
}

QString PrefissoEsercizio(int minuendo, int sottraendo) {
    QString prefisso = QString::number(minuendo) + QStringLiteral(" - ");
    if (sottraendo < 10) {
        prefisso += u' ';
    }
    return prefisso + QString::number(sottraendo) + QStringLiteral(" = ");
}

std::int16_t EstraiSottraendo(platform::RandomSource& caso, const std::array<QString, 12>& usati) {
    int valore = Estrai(caso);
    for (int estrazioni = 1; usati[static_cast<std::size_t>(valore)] == kUsato; ++estrazioni) {
        if (estrazioni >= kEstrazioniMassime) {
            for (int passo = 1; passo <= 10; ++passo) {
                // From 7 the scan tries 8, 9, 10, 1 and so on up to 7; the throw is reached only
                // when all ten values are marked.
                const int candidato = (valore - 1 + passo) % 10 + 1;
                if (usati[static_cast<std::size_t>(candidato)] != kUsato) {
                    return static_cast<std::int16_t>(candidato);
                }
            }
            throw platform::RuntimeError("nessun sottraendo libero");
        }
        valore = Estrai(caso);
    }
    return static_cast<std::int16_t>(valore);
}

} // namespace regole
