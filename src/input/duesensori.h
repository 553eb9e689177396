#pragma once

// Manual scanning with two switches that send other keys than Space and Enter (1 and 2, F7
// and F8, a mouse button): the teacher learns them in the settings window, "avanza" and
// "sceglie", and each then acts on the child's windows exactly as Space and as Enter do, held,
// repeated and let go the same way. Space and Enter keep working; the teacher's windows and
// menus get the keys as they are.

#include <QObject>

class QKeyEvent;
class QWindow;

namespace ingresso {

class DueSensori final : public QObject {
public:
    // The learned switches' codes (virtual keys, the mouse buttons' among them); 0 for none.
    DueSensori(int avanza, int sceglie);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // The key that the switch with this code stands for: Space, Enter, or none.
    int TastoPer(int codice) const;
    // That key, pressed or let go, as the window would have had it from the keyboard.
    void Invia(QWindow* finestra, int tasto, bool giu, bool ripetuto);

    int avanza_;
    int sceglie_;
    bool inoltro_ = false; // a key of ours on its way: not taken again
};

// A mouse button's virtual-key code (1 left, 2 right, 4 middle, 5 and 6 the side ones), 0 for
// other buttons.
int CodiceDelPulsante(Qt::MouseButton pulsante);

} // namespace ingresso
