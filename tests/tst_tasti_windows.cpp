// The keys as Windows names them: the code of the physical key, whatever Shift, NumLock and
// the layout make it type; and the desktop's own list of the keys that are down.

#include "keyboard/desktop.h"
#include "keyboard/keys.h"

#include <QKeyEvent>
#include <QTest>

class TestTastiWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives what Qt reports (key and modifiers), what Windows reports (scan code and
    // virtual key), and the code expected back.
    void codeOfThePhysicalKey_data();
    void codeOfThePhysicalKey();
    void nothingHeldNothingDown();
};

void TestTastiWindows::codeOfThePhysicalKey_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint32>("windowsCode");
    QTest::addColumn<int>("code");
    // Modifiers are stored as plain ints to fit the int column; the test turns them back into
    // Qt::KeyboardModifiers when it builds the event.
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    // Windows gives the scan code with the extended-key flag in bit 8.
    QTest::newRow("3 with Shift is still the key 3")
        << int(Qt::Key_NumberSign) << shift << 0x04u << 51u << 51;
    // The same Home from Qt gives two codes: without bit 8 (0x47) it is the keypad key, and with
    // bit 8 (0x147) it is the movement block's Home.
    QTest::newRow("keypad 7 with NumLock off is keypad 7, not Home")
        << int(Qt::Key_Home) << keypad << 0x47u << 36u << 103;
    QTest::newRow("the movement block's Home is Home")
        << int(Qt::Key_Home) << 0 << 0x147u << 36u << 36;
    QTest::newRow("keypad 1 with NumLock on") << int(Qt::Key_1) << keypad << 0x4Fu << 97u << 97;
    // Shift turns the typed key into End (36 becomes 35), but the scan code 0x4F still names
    // keypad 1, so the expected code stays 97.
    QTest::newRow("keypad 1 with NumLock on and Shift held (End)")
        << int(Qt::Key_End) << (keypad | shift) << 0x4Fu << 35u << 97;
    QTest::newRow("keypad point with NumLock off is the decimal point")
        << int(Qt::Key_Delete) << keypad << 0x53u << 46u << 110;
    QTest::newRow("the movement block's Delete is Delete")
        << int(Qt::Key_Delete) << 0 << 0x153u << 46u << 46;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << keypad << 0x37u << 106u << 106;
    QTest::newRow("keypad Enter is Return") << int(Qt::Key_Enter) << keypad << 0x11Cu << 13u << 13;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 0x39u << 32u << 32;
    QTest::newRow("Italian layout: the key of i-grave keeps its own code")
        << int(Qt::Key_Igrave) << 0 << 0x0Du << 221u << 221;
    // The right Shift's own virtual key, 161, is expected to come back as the generic Shift code,
    // 16.
    QTest::newRow("right Shift by its own code is Shift")
        << int(Qt::Key_Shift) << shift << 0x36u << 161u << 16;
    // With both native codes zero, only Qt's key is left, and Qt::Key_5 is 53.
    QTest::newRow("a key with no native code, sent by a program: Qt's key")
        << int(Qt::Key_5) << 0 << 0u << 0u << 53;
}

void TestTastiWindows::codeOfThePhysicalKey() {
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(quint32, windowsCode);
    QFETCH(int, code);
    // The trailing 0 is the native modifiers, which these rows never use.
    const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), scanCode,
                          windowsCode, 0);
    QCOMPARE(platform::VirtualKey(event), code);
}

// This passes only while no key is actually held during the run. An empty optional fails the first
// check, and a failure prints the count of keys found down.
void TestTastiWindows::nothingHeldNothingDown() {
    const auto down = platform::DesktopKeysDown();
    QVERIFY(down.has_value());
    QVERIFY2(down->empty(), qPrintable(QString::number(down->size())));
}

QTEST_MAIN(TestTastiWindows)
#include "tst_tasti_windows.moc"
