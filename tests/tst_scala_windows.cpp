// The windows at a display scale of Windows (96, 120, 144 or 192 dots per inch, set in the
// Wine prefix's HKCU\Control Panel\Desktop\LogPixels by scala_wine.sh, which also gives the
// screen's size): the program runs scaled as Windows asks (TABELLA_DPI), every control of every
// window lies where its window's proportions put it, and the controls whose text does not fit
// are written to TABELLA_FUORI, for the script to compare with those at 96.

#include "shared/icona.h"
#include "start/programma.h"

#include <QFile>
#include <QMainWindow>
#include <QTest>

using namespace Qt::StringLiterals;

class TestScalaWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWindowKeepsItsProportions();
};

void TestScalaWindows::everyWindowKeepsItsProportions() {
    const int dpi = qEnvironmentVariableIntValue("TABELLA_DPI");
    QVERIFY(dpi > 0);
    platform::Form::SetProgramIcon(IconaProgramma());
    Programma p;
    platform::Form* finestre[] = {&p.frmInizio, &p.frmOperativo, &p.frmStampaEsercizio,
                                  &p.frmAutore, &p.frmIstruzioni};
    QStringList fuori;
    int controllati = 0;
    int testi = 0;
    for (platform::Form* f : finestre) {
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f->Window()));
        QTest::qWait(300); // the window manager's size, and the resize that follows it
        QCOMPARE(qRound(f->Window()->devicePixelRatioF() * 96), dpi);
        const QWidget* client = f->Client();
        const double fx = client->width() / f->ScaleWidth();
        const double fy = client->height() / f->ScaleHeight();
        for (int i = 0; i < f->Count(); ++i) {
            platform::Control& c = f->At(i);
            QWidget* w = c.Widget();
            if (!c.HasGeometry() || !c.Visible() || w == nullptr || !w->isVisible()) {
                continue;
            }
            const QString nome = f->Name() + u'/' + w->objectName();
            // Where the window's proportions put it, within a pixel or two of rounding.
            const QRectF atteso(c.Left() * fx, c.Top() * fy, c.Width() * fx, c.Height() * fy);
            const QRect g = w->geometry();
            const bool vicino = std::abs(g.x() - atteso.x()) <= 2 &&
                                std::abs(g.y() - atteso.y()) <= 2 &&
                                std::abs(g.width() - atteso.width()) <= 2 &&
                                std::abs(g.height() - atteso.height()) <= 2;
            QVERIFY2(vicino, qPrintable(u"%1: %2,%3 %4x%5 instead of %6,%7 %8x%9"_s.arg(nome)
                                            .arg(g.x())
                                            .arg(g.y())
                                            .arg(g.width())
                                            .arg(g.height())
                                            .arg(atteso.x(), 0, 'f', 1)
                                            .arg(atteso.y(), 0, 'f', 1)
                                            .arg(atteso.width(), 0, 'f', 1)
                                            .arg(atteso.height(), 0, 'f', 1)));
            ++controllati;
            // Its text, as it is drawn: centred, wrapped at words.
            const QString testo = c.Caption();
            const bool scritta = c.Kind() == platform::ControlKind::Label ||
                                 c.Kind() == platform::ControlKind::OptionButton ||
                                 c.Kind() == platform::ControlKind::CommandButton;
            if (scritta && !testo.trimmed().isEmpty()) {
                ++testi;
                const QRect serve = QFontMetrics(w->font()).boundingRect(
                    w->rect(), Qt::AlignCenter | Qt::TextWordWrap, testo);
                if (serve.width() > w->width() + 1 || serve.height() > w->height() + 1) {
                    fuori << nome;
                }
            }
        }
        f->Unload();
    }
    qInfo("%d controls at %d dpi, %d texts; not fitting: %s", controllati, dpi, testi,
          qPrintable(fuori.join(u' ')));
    QVERIFY(testi > 40); // the captions of the buttons and labels were measured
    QFile file(qEnvironmentVariable("TABELLA_FUORI"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fuori.join(u'\n').toUtf8());
}

QTEST_MAIN(TestScalaWindows)
#include "tst_scala_windows.moc"
