// Key strokes to virtual-key codes: the code is the physical key's, whatever Shift, Caps Lock,
// NumLock or the layout make it type.

#include "keyboard/keys.h"
#include "keyboard/keystrokes.h"
#include "keyboard/xkb/keymap.h"

#include <QKeyEvent>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using platform::KeyboardMap;
namespace vk = platform::vk;

class TestTasti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyCodeFromTheKey_data();
    void keyCodeFromTheKey();
    void keyEventOnTheLayoutInUse_data();
    void keyEventOnTheLayoutInUse();
    void withoutAKeyboardMap_data();
    void withoutAKeyboardMap();
    void waylandKeyEvent_data();
    void waylandKeyEvent();
    void strokeRecord_data();
    void strokeRecord();
    void keyboardBackReconciles_data();
    void keyboardBackReconciles();
};

// X keycodes of a pc105 keyboard.
namespace kc {
// Hardware keycodes of the physical keys. The rows feed them to the keyboard map with each
// layout's name.
constexpr int Digit1 = 10, Digit3 = 12, Digit5 = 14, Digit8 = 17, Digit2 = 11;
constexpr int Q = 24, A = 38, B = 56, C = 54, Backspace = 22, Return = 36, Space = 65, F2 = 68;
constexpr int BracketRight = 35; // "+" on an Italian keyboard
constexpr int Kp7 = 79, Kp5 = 84, Kp1 = 87, Kp0 = 90, KpDecimal = 91, KpMultiply = 63;
constexpr int KpEnter = 104, Kp3 = 89;
} // namespace kc

// Each row gives a layout, a physical key and held modifiers, the symbol that stroke types, and
// the code expected for the key.
void TestTasti::keyCodeFromTheKey_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("keycode");
    QTest::addColumn<QStringList>("modifiers"); // held Shift, Lock (Caps Lock), Mod2 (NumLock)
    QTest::addColumn<QString>("types");         // what the stroke types: the symbol Qt reports
    QTest::addColumn<int>("code");
    const QStringList none;
    const QStringList shift{u"Shift"_s};
    const QStringList caps{u"Lock"_s};
    const QStringList numLock{u"Mod2"_s};
    // clang-format off
    QTest::newRow("5")                           << u"us"_s << kc::Digit5 << none  << u"5"_s       << 53;
    // Shift changes the symbol typed, not the code: it stays the digit key's.
    QTest::newRow("Shift+5 types % and is 53")   << u"us"_s << kc::Digit5 << shift << u"percent"_s << 53;
    QTest::newRow("Caps Lock+5")                 << u"us"_s << kc::Digit5 << caps  << u"5"_s       << 53;
    QTest::newRow("Shift+8 types * and is 56")   << u"us"_s << kc::Digit8 << shift << u"asterisk"_s << 56;
    QTest::newRow("c")                           << u"us"_s << kc::C << none  << u"c"_s << 67;
    QTest::newRow("Shift+C")                     << u"us"_s << kc::C << shift << u"C"_s << 67;
    QTest::newRow("Caps Lock+C")                 << u"us"_s << kc::C << caps  << u"C"_s << 67;
    // The keypad keys keep one code with NumLock on or off, though the symbol they type changes.
    QTest::newRow("keypad 7, NumLock on")        << u"us"_s << kc::Kp7 << numLock << u"KP_7"_s      << 103;
    QTest::newRow("keypad 7, NumLock off")       << u"us"_s << kc::Kp7 << none    << u"KP_Home"_s   << 103;
    QTest::newRow("keypad 5, NumLock off")       << u"us"_s << kc::Kp5 << none    << u"KP_Begin"_s  << 101;
    QTest::newRow("keypad 1, NumLock off")       << u"us"_s << kc::Kp1 << none    << u"KP_End"_s    << 97;
    QTest::newRow("keypad 0, NumLock off")       << u"us"_s << kc::Kp0 << none    << u"KP_Insert"_s << 96;
    // With NumLock on and Shift held, keypad 0 types the movement symbol again, yet its code is
    // still the keypad key's.
    QTest::newRow("keypad 0, NumLock on, Shift") << u"us"_s << kc::Kp0 << QStringList{u"Mod2"_s, u"Shift"_s} << u"KP_Insert"_s << 96;
    QTest::newRow("keypad decimal, NumLock off") << u"us"_s << kc::KpDecimal << none << u"KP_Delete"_s << 110;
    QTest::newRow("keypad *")                    << u"us"_s << kc::KpMultiply << none << u"KP_Multiply"_s << 106;
    // Keypad Enter and the main Enter share one code.
    QTest::newRow("keypad Enter")                << u"us"_s << kc::KpEnter << none << u"KP_Enter"_s << 13;
    QTest::newRow("Enter")                       << u"us"_s << kc::Return << none << u"Return"_s << 13;
    QTest::newRow("Backspace")                   << u"us"_s << kc::Backspace << none << u"BackSpace"_s << 8;
    QTest::newRow("Space")                       << u"us"_s << kc::Space << shift << u"space"_s << 32;
    QTest::newRow("F2")                          << u"us"_s << kc::F2 << none << u"F2"_s << 113;
    QTest::newRow("Italian Shift+3 types £")     << u"it"_s << kc::Digit3 << shift << u"sterling"_s << 51;
    QTest::newRow("Italian Shift+1 types !")     << u"it"_s << kc::Digit1 << shift << u"exclam"_s << 49;
    // On Italian this key types + and, with Shift, *; its code is 187, not what the ] key gives on
    // US.
    QTest::newRow("Italian * over + is the + key") << u"it"_s << kc::BracketRight << shift << u"asterisk"_s << 187;
    QTest::newRow("Italian Caps Lock+C")         << u"it"_s << kc::C << caps << u"C"_s << 67;
    // On French the unshifted top row types letters, but the code is still the digit's.
    QTest::newRow("French top row types é: 2")   << u"fr"_s << kc::Digit2 << none << u"eacute"_s << 50;
    // Letters follow the layout: the French key where US has Q types a, and the expected code
    // follows the a.
    QTest::newRow("French A where US has Q")     << u"fr"_s << kc::Q << none << u"a"_s << 65;
    // clang-format on
}

void TestTasti::keyCodeFromTheKey() {
    QFETCH(QString, layout);
    QFETCH(int, keycode);
    QFETCH(QStringList, modifiers);
    QFETCH(QString, types);
    QFETCH(int, code);
    // Builds a map from xkb layout names; null means the layout data are not installed.
    const auto map = KeyboardMap::FromNames(layout.toLatin1().constData());
    QVERIFY2(map != nullptr, "the keyboard layouts (xkb-data) are not installed");
    // names owns the Latin-1 bytes that mods points into, so names must outlive the Keysym call.
    std::vector<QByteArray> names;
    std::vector<const char*> mods;
    for (const QString& m : modifiers) {
        names.push_back(m.toLatin1());
    }
    for (const QByteArray& n : names) {
        mods.push_back(n.constData());
    }
    // The symbol is found with the modifiers applied. The code is asked for the key alone (second
    // argument 0), so the same code across a key's rows shows that the modifiers do not change it.
    QCOMPARE(KeyboardMap::KeysymName(map->Keysym(keycode, mods)), types);
    QCOMPARE(map->VirtualKey(keycode, 0), code);
}

// A key event names its key (the X keycode) and the layout in use (bits 13-14 of its state).
void TestTasti::keyEventOnTheLayoutInUse_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("keycode");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("code");
    // Bit 0 of the state is Shift; 1 << 13 selects the second layout.
    const int shift = 1;
    const int second = 1 << 13;
    QTest::newRow("Shift+5 on US") << int(Qt::Key_Percent) << kc::Digit5 << shift << 53;
    QTest::newRow("the ] key on US")
        << int(Qt::Key_BracketRight) << kc::BracketRight << 0 << int(vk::Oem6);
    // The same physical key gets another code on the Italian layout, chosen by the state bits
    // alone.
    QTest::newRow("the same key on Italian, the second layout")
        << int(Qt::Key_Asterisk) << kc::BracketRight << (second | shift) << int(vk::OemPlus);
    QTest::newRow("Italian Shift+3")
        << int(Qt::Key_sterling) << kc::Digit3 << (second | shift) << 51;
    // With keycode 0 the map is not consulted, and the code comes from Qt's key.
    QTest::newRow("no keycode: Qt's key") << int(Qt::Key_7) << 0 << 0 << 55;
}

void TestTasti::keyEventOnTheLayoutInUse() {
    QFETCH(int, qtKey);
    QFETCH(int, keycode);
    QFETCH(int, state);
    QFETCH(int, code);
    // Two layouts, US first and Italian second, so the state bits choose between them.
    const auto map = KeyboardMap::FromNames("us,it");
    QVERIFY(map != nullptr);
    // After the modifiers come the native scan code (the X keycode), the native virtual key (0)
    // and the native modifiers (the state).
    const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, quint32(keycode), 0,
                          quint32(state));
    QCOMPARE(platform::VirtualKey(event, map.get()), code);
}

// Off X (headless, or a display whose map cannot be read) the code comes from Qt's key: the
// keypad's movement keys are still its digits.
void TestTasti::withoutAKeyboardMap_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("code");
    // NumLock off, keypad 7 reaches Qt as Home with the keypad flag, and still gets the digit's
    // code.
    QTest::newRow("keypad 7, NumLock off") << int(Qt::Key_Home) << true << 103;
    QTest::newRow("keypad 5, NumLock off") << int(Qt::Key_Clear) << true << 101;
    QTest::newRow("keypad 0, NumLock off") << int(Qt::Key_Insert) << true << 96;
    QTest::newRow("keypad 3") << int(Qt::Key_3) << true << 99;
    // Without the keypad flag, Home stays Home.
    QTest::newRow("Home of the main block") << int(Qt::Key_Home) << false << int(vk::Home);
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << 106;
    // A * outside the keypad gets no code from Qt's key alone.
    QTest::newRow("a * of the main block is no digit")
        << int(Qt::Key_Asterisk) << false << int(vk::Unknown);
    QTest::newRow("arrow") << int(Qt::Key_Up) << false << int(vk::Up);
}

void TestTasti::withoutAKeyboardMap() {
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, code);
    // Only Qt's key and the keypad modifier; no native scan code, so the map-less path must
    // decide.
    const QKeyEvent event(QEvent::KeyPress, qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(platform::VirtualKey(event, nullptr), code);
}

// A Wayland client gets the map as text, and its key events name the key and the symbol it
// typed, not the layout: the layout is the one on which the key types that symbol.
void TestTasti::waylandKeyEvent_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("keycode");
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("code");
    // The keysym column is the symbol the stroke typed, which picks the layout in place of state
    // bits.
    QTest::newRow("Shift+3 on US (#)") << int(Qt::Key_NumberSign) << kc::Digit3 << 0x23u << 51;
    QTest::newRow("Shift+3 on Italian (£)") << int(Qt::Key_sterling) << kc::Digit3 << 0xa3u << 51;
    QTest::newRow("the ] key on US")
        << int(Qt::Key_BracketRight) << kc::BracketRight << 0x5du << int(vk::Oem6);
    QTest::newRow("the same key on Italian, Shift held (*)")
        << int(Qt::Key_Asterisk) << kc::BracketRight << 0x2au << int(vk::OemPlus);
    // NumLock off, keypad 3 reaches Qt as PageDown with no keypad flag, and the keycode alone
    // gives the digit's code.
    QTest::newRow("keypad 3, NumLock off (PageDown, no keypad flag)")
        << int(Qt::Key_PageDown) << kc::Kp3 << 0xff9bu << 99;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << kc::KpMultiply << 0xffaau << 106;
    // The 5 key types a on neither layout, so the first layout, US, decides its code.
    QTest::newRow("a symbol the key does not type: the first layout")
        << int(Qt::Key_A) << kc::Digit5 << 0x61u << 53;
    QTest::newRow("no keycode: Qt's key") << int(Qt::Key_7) << 0 << 0x37u << 55;
}

void TestTasti::waylandKeyEvent() {
    QFETCH(int, qtKey);
    QFETCH(int, keycode);
    QFETCH(quint32, keysym);
    QFETCH(int, code);
    const auto names = KeyboardMap::FromNames("us,it");
    QVERIFY(names != nullptr);
    // Rebuilds the map from the text of a map made by names, as a Wayland client receives it.
    const auto map = KeyboardMap::FromText(names->Text().constData());
    QVERIFY(map != nullptr);
    // The keysym goes in the native virtual key slot, and the state is 0, with no layout bits.
    const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, quint32(keycode), keysym, 0);
    QCOMPARE(platform::VirtualKeyOfSymbolTyped(event, map.get()), code);
}

void TestTasti::strokeRecord_data() {
    // The events, each a key (A or B), what it is, and the server's time: + a press, * a press
    // the desktop marks as an auto-repeat, - a release, ~ a release marked as an auto-repeat.
    QTest::addColumn<QString>("eventi");
    QTest::addColumn<bool>("coppie"); // releases paired with presses at the same time
    // What the record makes of each: n a new stroke, r a repeat, f the end of a stroke, x the
    // release of a key that went down before the record saw it.
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<QString>("liberati"); // whose first press was freed, in order

    // Here auto-repeat arrives as presses only, and the one release at 120 ends the stroke.
    QTest::newRow("X with detectable auto-repeat: presses only, then one release")
        << u"A+1 A+40 A+80 A-120"_s << false << u"nrrf"_s << u"A"_s;
    QTest::newRow("Wayland: the toolkit marks its release and press pairs")
        << u"A+1 A~40 A*40 A~80 A*80 A-120"_s << false << u"nrrrrf"_s << u"A"_s;
    // With pairing on, the release at 40 is returned with its stroke (f), but the press at the
    // same time, 40, makes the pair a repeat. The stroke is freed only once, at 120.
    QTest::newRow("X without it: a release and a press at the same time are a repeat")
        << u"A+1 A-40 A+40 A-80 A+80 A-120"_s << true << u"nfrfrf"_s << u"A"_s;
    // The press at 41 is one tick after the release, so it begins a new stroke: A is freed twice.
    QTest::newRow("X without it: a press a moment after the release is a new stroke")
        << u"A+1 A-40 A+41 A-80"_s << true << u"nfnf"_s << u"AA"_s;
    // With pairing off, equal times are two strokes.
    QTest::newRow("elsewhere equal times mean nothing")
        << u"A+1 A-40 A+40 A-80"_s << false << u"nfnf"_s << u"AA"_s;
    QTest::newRow("two keys overlapping: each release frees its own stroke")
        << u"A+1 B+20 A-30 B-40"_s << false << u"nnff"_s << u"AB"_s;
    QTest::newRow("two keys overlapping, the second up first")
        << u"A+1 B+20 B-30 A-40"_s << false << u"nnff"_s << u"BA"_s;
    // Tapping B between A's repeats does not end A: A's press at 80 is still a repeat, and B is
    // freed first.
    QTest::newRow("a key held while another is tapped keeps repeating")
        << u"A+1 A+40 B+50 B-60 A+80 A-90"_s << false << u"nrnfrf"_s << u"BA"_s;
    // Marked presses with no first press seen begin no stroke. The release at 90 is returned with
    // a stroke (f) on which no handler was set, so only the stroke begun at 100 adds to liberati.
    QTest::newRow("a key held since before: its repeats begin no stroke here")
        << u"A*10 A*50 A-90 A+100 A-110"_s << false << u"rrfnf"_s << u"A"_s;
    // x: a release whose press the record never saw returns no stroke.
    QTest::newRow("a release without its press")
        << u"A-10 A+20 A-30"_s << false << u"xnf"_s << u"A"_s;
    // The keyboard comes back from another program (|): @ and the keys the desktop has down
    // then, @? when it cannot tell.
    QTest::newRow("a key released while another program had the keyboard: the next press acts")
        << u"A+1 @ A+200 A-220"_s << false << u"n|nf"_s << u"AA"_s;
    // A is still down at the switch, so its stroke survives and its later presses stay repeats.
    QTest::newRow("a key still held across the switch: its presses stay repeats")
        << u"A+1 A+40 @A A+200 A+240 A-260"_s << false << u"nr|rrf"_s << u"A"_s;
    // At the switch A is freed and B is kept. A+200 is new and B+210 a repeat, so the keys are
    // freed as A at the switch, A at 220, then B at 230.
    QTest::newRow("one key released elsewhere, the other still held")
        << u"A+1 B+5 @B A+200 B+210 A-220 B-230"_s << false << u"nn|nrff"_s << u"AAB"_s;
    // The press at 1 after the switch is not paired with the dropped stroke, though the times are
    // equal: it is a new stroke.
    QTest::newRow("released elsewhere without detectable auto-repeat: no pairing with it")
        << u"A+1 @ A+1 A-30"_s << true << u"n|nf"_s << u"AA"_s;
    // With nullopt from the desktop the record keeps A held, so A+200 is a repeat and A is freed
    // once.
    QTest::newRow("a desktop that cannot tell changes nothing")
        << u"A+1 @? A+200 A-220"_s << false << u"n|rf"_s << u"A"_s;
}

void TestTasti::strokeRecord() {
    QFETCH(QString, eventi);
    QFETCH(bool, coppie);
    QFETCH(QString, atteso);
    QFETCH(QString, liberati);
    platform::KeyStrokes record;
    // Turns on same-time pairing of releases and presses, as for X without detectable auto-repeat.
    record.SetPairReleases(coppie);
    QString visto, liberato;
    QString giu; // the keys the desktop has down, by letter; ? when it cannot tell
    // The record calls this on Reconcile to learn which keycodes the desktop has down; nullopt
    // means it cannot tell.
    record.SetKeysDown([&giu]() -> std::optional<std::vector<quint32>> {
        if (giu == u"?") {
            return std::nullopt;
        }
        std::vector<quint32> codici;
        for (const QChar t : giu) {
            codici.push_back(t == u'A' ? quint32(kc::A) : quint32(kc::B));
        }
        return codici;
    });
    // Each token is a key letter, an event kind and the time digits; a token starting with @ sets
    // the keys down and reconciles.
    for (const QString& e : eventi.split(u' ')) {
        if (e.startsWith(u'@')) {
            giu = e.mid(1);
            record.Reconcile();
            visto += u'|';
            continue;
        }
        const QChar tasto = e.at(0);
        const QChar tipo = e.at(1);
        const bool premuto = tipo == u'+' || tipo == u'*';
        const bool marcato = tipo == u'*' || tipo == u'~';
        // The last argument is the auto-repeat flag, set for * and ~.
        QKeyEvent event(premuto ? QEvent::KeyPress : QEvent::KeyRelease,
                        tasto == u'A' ? Qt::Key_A : Qt::Key_B, Qt::NoModifier,
                        tasto == u'A' ? quint32(kc::A) : quint32(kc::B), 0, 0, QString(), marcato);
        // Timestamps drive the same-time pairing.
        event.setTimestamp(e.mid(2).toULongLong());
        const platform::StrokeEvent r = record.Record(event);
        if (premuto) {
            visto += r.repeat ? u'r' : u'n';
            if (!r.repeat) {
                QVERIFY(r.stroke != nullptr);
                // Each new stroke gets a handler that appends its key, so liberati records the
                // order in which strokes are freed.
                r.stroke->onRelease = [&liberato, tasto] { liberato += tasto; };
            }
        } else {
            // For a release: r if it belongs to a repeat, f if it returns a stroke, x if the
            // record never saw the press.
            visto += r.repeat ? u'r' : (r.stroke != nullptr ? u'f' : u'x');
        }
    }
    QCOMPARE(visto, atteso);
    QCOMPARE(liberato, liberati);
    // After the last release, no key is still held.
    QCOMPARE(record.Held(), 0);
}

void TestTasti::keyboardBackReconciles_data() {
    QTest::addColumn<bool>("applicazione"); // the application becomes active, or a window
    QTest::addColumn<bool>("attiva");       // gains the focus; or it becomes inactive
    QTest::addColumn<int>("tenuti");        // the keys still held afterwards
    QTest::newRow("the application becomes active") << true << true << 0;
    QTest::newRow("one of its windows gains the focus") << false << true << 0;
    QTest::newRow("the application becomes inactive: nothing yet") << true << false << 1;
}

void TestTasti::keyboardBackReconciles() {
    QFETCH(bool, applicazione);
    QFETCH(bool, attiva);
    QFETCH(int, tenuti);
    platform::KeyStrokes record;
    bool chiesto = false;
    // chiesto records whether the record asked the desktop, which answers that no key is down.
    record.SetKeysDown([&chiesto] {
        chiesto = true;
        return std::optional<std::vector<quint32>>(std::vector<quint32>{});
    });
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, quint32(kc::A), 0, 0);
    // One key pressed, and now held by the record.
    QVERIFY(record.Record(premuto).stroke != nullptr);
    QWindow finestra;
    // The event goes to the application or to a window, as the row asks, and the record is
    // expected to react to it.
    if (applicazione) {
        QApplicationStateChangeEvent e(attiva ? Qt::ApplicationActive : Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &e);
    } else {
        QFocusEvent e(QEvent::FocusIn);
        QCoreApplication::sendEvent(&finestra, &e);
    }
    // Only activation or focus gained makes the record ask. The answer, no key down, then drops A;
    // deactivation asks nothing, and A stays held.
    QCOMPARE(chiesto, attiva);
    QCOMPARE(record.Held(), tenuti);
}

// Creates the application object that qApp and the event sending above rely on.
QTEST_MAIN(TestTasti)
#include "tst_tasti.moc"
