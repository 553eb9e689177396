/*
 * Works out which groups of buttons a scanning pass may highlight on the current screen. kGruppi
 * lists, for each window design, ranges of indices of a button array. GruppiDelloSchermo first
 * walks a button's parents to find its window and checks that the button itself falls in a listed
 * range. It then collects, for each of that window's groups, the visible and enabled buttons in
 * index order. GruppoDi then tells which collected group holds a given button.
 */
#include "input/gruppi.h"

#include "toolkit/control.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <algorithm>

namespace ingresso {

namespace {

// Ranges include both ends. For example, the keypad's first row takes Option1 indices 0 to 4,
// which is five buttons.
constexpr Gruppo kGruppi[] = {
    {u"frmOperativo", u"Option1", 0, 4, u"riga zero quattro"},
    {u"frmOperativo", u"Option1", 5, 9, u"riga cinque nove"},
    {u"frmOperativo", u"Option1", 10, 11, u"Cancella Invio"},
    {u"frmOperativo", u"Option1", 12, 13, u"Nuova Tabella Esco"},
    {u"FrmInizio", u"Option1", 0, 2, u"riga dieci undici dodici"},
    {u"FrmInizio", u"Option1", 3, 5, u"riga tredici quattordici quindici"},
    {u"FrmInizio", u"Option1", 6, 8, u"riga sedici diciassette diciotto"},
    {u"FrmInizio", u"Option1", 9, 10, u"riga diciannove venti"},
    {u"FrmInizio", u"Option2", 0, 2, u"Vai Ripristina Esci"},
};

platform::ButtonWidget* Bottone(QWidget* w) {
    return dynamic_cast<platform::ButtonWidget*>(w);
}

// The window's design that holds the button: the nearest of its containers named in the table.
QString FinestraDi(QWidget* pulsante) {
    // The button itself is checked first and then each parent in turn, so the nearest named
    // container wins.
    for (QWidget* w = pulsante; w != nullptr; w = w->parentWidget()) {
        for (const Gruppo& g : kGruppi) {
            if (w->objectName() == QStringView(g.finestra)) {
                return w->objectName();
            }
        }
    }
    return {};
}

bool Di(const Gruppo& g, const platform::Control& c) {
    return c.Name() == QStringView(g.schiera) && c.Index() >= g.da && c.Index() <= g.a;
}

} // namespace

std::span<const Gruppo> Gruppi() {
    return kGruppi;
}

std::vector<GruppoAcceso> GruppiDelloSchermo(QWidget* pulsante) {
    std::vector<GruppoAcceso> gruppi;
    platform::ButtonWidget* b = pulsante != nullptr ? Bottone(pulsante) : nullptr;
    if (b == nullptr) {
        return gruppi;
    }
    const QString finestra = FinestraDi(pulsante);
    // If the pressed button lies in no range of its window, the result stays empty.
    const bool nellaTabella = std::any_of(std::begin(kGruppi), std::end(kGruppi), [&](auto& g) {
        return finestra == QStringView(g.finestra) && Di(g, b->Owner());
    });
    if (!nellaTabella) {
        return gruppi;
    }
    const QList<QAbstractButton*> tutti = pulsante->window()->findChildren<QAbstractButton*>();
    for (const Gruppo& g : kGruppi) {
        if (finestra != QStringView(g.finestra)) {
            continue;
        }
        GruppoAcceso acceso{&g, {}};
        for (QAbstractButton* a : tutti) {
            platform::ButtonWidget* p = Bottone(a);
            // Hidden and disabled buttons are left out, and a group left with none is not added. A
            // group's position in the result therefore counts only groups that can be used.
            if (p != nullptr && Di(g, p->Owner()) && a->isVisible() && a->isEnabled()) {
                acceso.pulsanti.push_back(a);
            }
        }
        // findChildren does not return the buttons in index order, so they are sorted by array
        // index.
        std::sort(acceso.pulsanti.begin(), acceso.pulsanti.end(), [](auto* x, auto* y) {
            return Bottone(x)->Owner().Index() < Bottone(y)->Owner().Index();
        });
        if (!acceso.pulsanti.empty()) {
            gruppi.push_back(std::move(acceso));
        }
    }
    return gruppi;
}

int GruppoDi(const std::vector<GruppoAcceso>& gruppi, const QWidget* pulsante) {
    for (std::size_t i = 0; i < gruppi.size(); ++i) {
        const auto& p = gruppi[i].pulsanti;
        if (std::find(p.begin(), p.end(), pulsante) != p.end()) {
            return int(i);
        }
    }
    return -1;
}

} // namespace ingresso
