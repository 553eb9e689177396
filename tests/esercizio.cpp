/*
 * Test helpers for the exercise screen, built on FrmOperativo's controls and StatoCondiviso: they
 * read which panel is in front, each row's marks and the current row's expected answer, and drive
 * the keypad through PremiTasto, up to answering rows until an exercise number is reached.
 */
#include "esercizio.h"

#include <QWidget>

QString RiquadroDavanti(FrmOperativo& frm) {
    static const QLatin1String riquadri[] = {QLatin1String("fraTastierino"),
                                             QLatin1String("fraAiuto"), QLatin1String("fraAvviso"),
                                             QLatin1String("fraIntervento")};
    QString davanti;
    // Children are scanned in order and each match overwrites the last, so the panel latest in the
    // child list wins; "" if none is present.
    for (QObject* figlio : frm.Client()->children()) {
        for (const QLatin1String nome : riquadri) {
            if (figlio->objectName() == nome) {
                davanti = figlio->objectName();
            }
        }
    }
    return davanti;
}

QString Segni(FrmOperativo& frm) {
    QString segni;
    for (int k = 0; k < 10; ++k) {
        const int visibili = int(frm.lblSegno(k).Visible()) + int(frm.lblUguale(k).Visible()) +
                             int(frm.Shape4(k).Visible()) + int(frm.Line2(k).Visible());
        segni += visibili == 4 ? u'x' : visibili == 0 ? u'.' : u'?';
    }
    return segni;
}

QString RispostaAttesa(const StatoCondiviso& stato, const FrmOperativo& frm) {
    // Trimmed so every character reaches Digita as a digit.
    return stato.Risultati[static_cast<std::size_t>(frm.RigaCorrente)].trimmed();
}

void Digita(FrmOperativo& frm, QStringView tasti) {
    for (const QChar t : tasti) {
        frm.PremiTasto(t == u'C' ? tastierino::Cancella : t.digitValue());
    }
}

void RispondiFinoA(FrmOperativo& frm, const StatoCondiviso& stato, int numero) {
    // Each pass clears the entry, types the expected answer and presses Invio; the loop stops only
    // once stato's NumeroEsercizio reaches numero.
    while (stato.NumeroEsercizio < numero) {
        // Pressed only while enabled, that is when a table has ended.
        if (frm.Option1(tastierino::NuovaTabella).Enabled()) {
            frm.PremiTasto(tastierino::NuovaTabella);
        }
        Digita(frm, u"C");
        Digita(frm, RispostaAttesa(stato, frm));
        frm.PremiTasto(tastierino::Invio);
    }
}
