/*
 * Builds the exercise screen's design as one flat list of control rows: the tree of ten columns
 * inside Frame1, the picture with four letter frames, the four panels with their buttons, three
 * timers and three menu entries. The geometry of columns, letters and keys comes from constant
 * tables, one entry per index. Helper functions fill in the common settings, so each row sets only
 * what differs. Each container is pushed before the controls inside it. All positions and sizes
 * are in twips, 15 to a pixel.
 */
#include "exercise/frmoperativo_design.h"

#include "core/tavolozza.h"
#include "input/mappacomandi.h"

using namespace platform;
using colour::Rgb;

namespace {

// Red marks the tree's lines, signs, bars and equals signs; blue is the text of the keypad.
constexpr colour::Value kRosso = Rgb(255, 0, 0);
constexpr colour::Value kBlu = Rgb(0, 0, 192);

// Bold Arial at three point sizes: 36 for the number boxes, 15.75 for the signs and the notice
// text, 20.25 for the buttons.
const FontSpec kArial36{QStringLiteral("Arial"), 36, true};
const FontSpec kArial1575{QStringLiteral("Arial"), 15.75, true};
const FontSpec kArial2025{QStringLiteral("Arial"), 20.25, true};

// The ten columns of the exercise tree: the left of Label2 and lblRisultato, of lblSegno,
// of lblUguale and of Shape4, and the end points of Line2.
struct Colonna {
    // riquadro is the left edge shared by a column's subtrahend box and its answer cell.
    int riquadro, segno, uguale, barra;
    // Each Line2 starts at (x1, y1), around the minuend box (4752 to 5784 across, 24 to 876 down),
    // and ends at (x2, y2), just above the sign row at 1275.
    int x1, y1, x2, y2;
};
// Columns are about 1050 apart: column 0 spans 45 to 1080 with its 1035-wide boxes, and column 1
// starts at 1095, one pixel further.
constexpr Colonna kColonne[10] = {
    {45, 360, 420, 525, 4708, 204, 504, 1200},
    {1095, 1380, 1440, 1545, 4708, 456, 1524, 1200},
    {2145, 2445, 2490, 2595, 4702, 615, 2610, 1179},
    {3180, 3495, 3525, 3645, 4708, 876, 3636, 1200},
    {4230, 4620, 4590, 4695, 5073, 900, 4665, 1224},
    {5265, 5640, 5640, 5745, 5364, 900, 5748, 1224},
    {6315, 6645, 6705, 6810, 5820, 876, 6768, 1200},
    {7350, 7740, 7725, 7845, 5820, 636, 7872, 1200},
    {8400, 8790, 8775, 8880, 5820, 456, 8940, 1200},
    {9450, 9750, 9810, 9915, 5820, 204, 9888, 1200},
};

// The visual aid: left and top of Frame2, the letter of Label4 and the top of Shape1.
struct Lettera {
    int left, top;
    const char16_t* lettera;
    // The top of the circle inside its frame.
    int cerchioTop;
};
// Frame i holds circle i and letter i, all indexed alike.
constexpr Lettera kLettere[4] = {
    {192, 468, u"B", 48},
    {1332, 444, u"E", 144},
    {2472, 408, u"N", 144},
    {3672, 420, u"E", 144},
};

// The keypad: caption, left, top, width, enabled at creation, focus order.
struct Tasto {
    const char16_t* caption;
    int left, top, width;
    bool enabled;
    // Focus order: Invio gets 10 and Cancella 11, so the focus reaches Invio before Cancella,
    // although Cancella is listed first.
    int tabIndex;
};
// Entry i becomes Option1(i): the digits in two rows of five at tops 120 and 645, then Cancella
// and Invio at 1170, then Nuova Tabella and Esco at 1710. Invio, Nuova Tabella and Esco start
// switched off.
constexpr Tasto kTastierino[14] = {
    {u"0", 72, 120, 960, true, 0},
    {u"1", 1056, 120, 960, true, 1},
    {u"2", 2040, 120, 960, true, 2},
    {u"3", 3015, 120, 960, true, 3},
    {u"4", 3990, 120, 960, true, 4},
    {u"5", 72, 645, 960, true, 5},
    {u"6", 1056, 645, 960, true, 6},
    {u"7", 2040, 645, 960, true, 7},
    {u"8", 3015, 645, 960, true, 8},
    {u"9", 3990, 645, 960, true, 9},
    {u"Cancella", 75, 1170, 2916, true, 11},
    {u"Invio", 3012, 1170, 1944, false, 10},
    {u"Nuova Tabella", 72, 1710, 2916, false, 12},
    {u"Esco", 3012, 1710, 1956, false, 13},
};

// One of the four panels, all of one size.
ControlDesign Pannello(const QString& name, int left, int top) {
    // Every panel is 5040 by 2400 twips, 336 by 160 pixels, with a border and the screen's
    // background.
    ControlDesign d = FrameRow(name, {}, left, top, 5040, 2400, tavolozza::Pesca);
    d.border = true;
    return d;
}

ControlDesign Pulsante(const QString& name, int index, const QString& container,
                       const QString& caption, int left, int top, int width, int height,
                       int tabIndex) {
    // Each button starts as an option button in the resting colour with Arial 20.25; callers
    // change the font or colour afterwards.
    return ButtonRow(ControlKind::OptionButton, name, index, {container}, caption, left, top, width,
                     height, kArial2025, tavolozza::ColoreRiposo, tabIndex);
}

// A label of the tree: its text centred, on the frame's background.
ControlDesign Etichetta(const QString& name, int index, const QString& container,
                        const QString& caption, int left, int top, int width, int height,
                        const FontSpec& font) {
    ControlDesign d = LabelRow(name, index, {container}, caption, left, top, width, height, font);
    d.alignment = Align::Centre;
    // Callers that need an opaque box set transparent back to false, as the answer cells and the
    // help question do.
    d.transparent = true;
    return d;
}

void AlberoEsercizi(std::vector<ControlDesign>& c) {
    c.push_back(FrameRow(QStringLiteral("Frame1"), {}, 600, 1170, 10644, 4575, tavolozza::Pesca));
    const QString f = QStringLiteral("Frame1");

    // PreparaRiga replaces the caption with the table's minuend.
    ControlDesign minuendo = Etichetta(QStringLiteral("Label1"), -1, f, QStringLiteral("4"), 4752,
                                       24, 1032, 852, kArial36);
    minuendo.border = true;
    minuendo.readingOrder = 0; // then each column: sign, subtrahend, equals, answer
    c.push_back(minuendo);

    for (int k = 0; k < 10; ++k) {
        const Colonna& col = kColonne[k];
        ControlDesign linea =
            Row(QStringLiteral("Line2"), k, ControlKind::Line, {f}, col.x1, col.y1, col.x2, col.y2);
        linea.foreColour = kRosso;
        linea.borderWidth = 2;
        c.push_back(linea);
    }
    for (int k = 0; k < 10; ++k) {
        ControlDesign segno = Etichetta(QStringLiteral("lblSegno"), k, f, QStringLiteral("-"),
                                        kColonne[k].segno, 1275, 285, 300, kArial1575);
        segno.foreColour = kRosso;
        segno.visible = false;
        // Column k is read as sign, subtrahend, equals, answer: column 2 gets 9, 10, 11 and 12.
        segno.readingOrder = 1 + 4 * k;
        c.push_back(segno);
    }
    for (int k = 0; k < 10; ++k) {
        ControlDesign sottraendo = Etichetta(QStringLiteral("Label2"), k, f, QStringLiteral("3"),
                                             kColonne[k].riquadro, 1710, 1035, 810, kArial36);
        sottraendo.border = true;
        sottraendo.readingOrder = 2 + 4 * k;
        c.push_back(sottraendo);
    }
    for (int k = 0; k < 10; ++k) {
        ControlDesign barra = Row(QStringLiteral("Shape4"), k, ControlKind::Shape, {f},
                                  kColonne[k].barra, k == 2 ? 2535 : 2520, 45, 855);
        barra.foreColour = kRosso; // border and solid fill
        barra.backColour = kRosso;
        c.push_back(barra);
    }
    for (int k = 0; k < 10; ++k) {
        ControlDesign uguale = Etichetta(QStringLiteral("lblUguale"), k, f, QStringLiteral("="),
                                         kColonne[k].uguale, 3315, 285, 285, kArial1575);
        uguale.foreColour = kRosso;
        uguale.visible = k == 0;
        uguale.readingOrder = 3 + 4 * k;
        c.push_back(uguale);
    }
    for (int k = 0; k < 10; ++k) {
        ControlDesign risultato = Etichetta(QStringLiteral("lblRisultato"), k, f,
                                            k == 0 ? QStringLiteral("?") : QString::number(k),
                                            kColonne[k].riquadro, 3630, 1035, 810, kArial36);
        risultato.border = true;
        risultato.transparent = false;
        // NuovaTabella gives every cell ColoreCella, so these colours last only until the first
        // table.
        risultato.backColour = k == 9 ? Rgb(255, 255, 255) : colour::WindowBackground;
        risultato.readingOrder = 4 + 4 * k;
        c.push_back(risultato);
    }
}

void AiutoVisivo(std::vector<ControlDesign>& c) {
    ControlDesign picture =
        Row(QStringLiteral("Picture11"), -1, ControlKind::PictureBox, {}, 732, 5730, 4968, 2352);
    picture.backColour = tavolozza::Pesca;
    picture.foreColour = colour::WindowText;
    picture.tabIndex = 15;
    c.push_back(picture);
    for (int i = 0; i < 4; ++i) {
        ControlDesign frame =
            FrameRow(QStringLiteral("Frame2"), {QStringLiteral("Picture11")}, kLettere[i].left,
                     kLettere[i].top, 1020, 1140, tavolozza::Pesca);
        frame.index = i;
        c.push_back(frame);
    }
    for (int i = 0; i < 4; ++i) {
        const ControlRef frame{QStringLiteral("Frame2"), i};
        // A 960 circle at left 24 fits inside the 1020 by 1140 frame: with top 144 it ends at
        // 1104.
        c.push_back(ShapeRow(QStringLiteral("Shape1"), i, frame, ShapeKind::Circle, 24,
                             kLettere[i].cerchioTop, 960, 960, Rgb(255, 192, 255)));
    }
    // The letters come after the circles, so that they are drawn above them.
    for (int i = 0; i < 4; ++i) {
        // The 600-square letter has its centre at 492, 612, close to the circle's 504, 624 when
        // the circle's top is 144.
        ControlDesign lettera = LabelRow(QStringLiteral("Label4"), i, {QStringLiteral("Frame2"), i},
                                         QString::fromUtf16(kLettere[i].lettera), 192, 312, 600,
                                         600, {QStringLiteral("MS Sans Serif"), 24, false});
        lettera.alignment = Align::Centre;
        lettera.transparent = true;
        c.push_back(lettera);
    }
}

void Riquadri(std::vector<ControlDesign>& c) {
    // The common corner of the four panels; they cover it.
    ControlDesign riferimento = LabelRow(QStringLiteral("lblRiferimento"), -1, {},
                                         QStringLiteral("Label5"), 6090, 5775, 105, 105, {});
    riferimento.accessible = false; // a mark for the layout, not something to read
    c.push_back(riferimento);

    const QString tastierino = QStringLiteral("fraTastierino");
    c.push_back(Pannello(tastierino, 6060, 5865));
    // Each of the first tastierino::Pulsanti entries of kTastierino becomes one Option1 button,
    // 510 twips high.
    for (int i = 0; i < tastierino::Pulsanti; ++i) {
        const Tasto& t = kTastierino[i];
        ControlDesign tasto =
            Pulsante(QStringLiteral("Option1"), i, tastierino, QString::fromUtf16(t.caption),
                     t.left, t.top, t.width, 510, t.tabIndex);
        // The keys before Cancella, the digits, keep Arial 20.25; the others use Arial 18.
        tasto.font =
            i < tastierino::Cancella ? kArial2025 : FontSpec{QStringLiteral("Arial"), 18, true};
        tasto.foreColour = kBlu;
        tasto.enabled = t.enabled;
        c.push_back(tasto);
    }

    const QString aiuto = QStringLiteral("fraAiuto");
    c.push_back(Pannello(aiuto, 6360, 5790));
    ControlDesign domanda =
        Etichetta(QStringLiteral("LblAiuto"), -1, aiuto, QStringLiteral("Ti aiuto ?"), 270, 255,
                  3825, 855, {QStringLiteral("Arial"), 21.75, true});
    domanda.transparent = false;
    domanda.backColour = tavolozza::Pesca;
    c.push_back(domanda);
    c.push_back(Pulsante(QStringLiteral("Option3"), 0, aiuto, QStringLiteral("SI"), 330, 795, 4380,
                         660, 74));
    c.push_back(Pulsante(QStringLiteral("Option3"), 1, aiuto, QStringLiteral("NO"), 330, 1530, 4380,
                         660, 75));

    const QString intervento = QStringLiteral("fraIntervento");
    c.push_back(Pannello(intervento, 4635, 6000));
    c.push_back(Etichetta(QStringLiteral("lblIntervento"), -1, intervento,
                          QStringLiteral("Intervengo io"), 210, 300, 4095, 945,
                          {QStringLiteral("Arial"), 26.25, true}));
    ControlDesign ok = Pulsante(QStringLiteral("optOK"), -1, intervento, QStringLiteral("OK"), 780,
                                1155, 3330, 840, 71);
    // OK shows the focus colour from the start.
    ok.backColour = tavolozza::ColoreFuoco;
    c.push_back(ok);

    const QString avviso = QStringLiteral("fraAvviso");
    c.push_back(Pannello(avviso, 5850, 5955));
    // The letter labels use indices 0 to 3 of Label4, so the notice text is element 4 of the same
    // array.
    c.push_back(Etichetta(QStringLiteral("Label4"), 4, avviso,
                          QStringLiteral("Se ricominci gli esercizi andranno persi"), 135, 180,
                          4755, 780, kArial1575));
    c.push_back(Pulsante(QStringLiteral("optAvviso"), 0, avviso, QStringLiteral("Stampa"), 780,
                         1080, 3330, 585, 68));
    // With focus order 67, Ricomincia comes before Stampa (68).
    c.push_back(Pulsante(QStringLiteral("optAvviso"), 1, avviso, QStringLiteral("Ricomincia"), 780,
                         1740, 3330, 585, 67));
}

} // namespace

FormDesign DisegnoFrmOperativo() {
    // 11910 by 8595 twips is 794 by 573 pixels; the window opens maximised.
    FormDesign form =
        WindowDesign(QStringLiteral("frmOperativo"), QStringLiteral("TABELLA"), 11910, 8595,
                     tavolozza::Pesca, {QStringLiteral("MS Sans Serif"), 12, false});
    form.maximised = true;
    form.icon = true;

    auto& c = form.controls;
    AlberoEsercizi(c);
    AiutoVisivo(c);
    Riquadri(c);
    // Timer1 runs from creation; Timer2 and Timer3 start off, and NuovaTabella switches them off
    // again for every table.
    c.push_back(TimerRow(QStringLiteral("Timer1"), true, 10));
    c.push_back(TimerRow(QStringLiteral("Timer2"), false, 50));
    c.push_back(TimerRow(QStringLiteral("Timer3"), false, 400));
    // Only mnuInfo starts switched on; the print and instructions entries are created switched
    // off.
    c.push_back(
        MenuRow(QStringLiteral("MnuStampaEsercizio"), QStringLiteral("Stampa esercizio"), false));
    c.push_back(MenuRow(QStringLiteral("mnuInfo"), QStringLiteral("Autore"), true));
    c.push_back(MenuRow(QStringLiteral("mnuIstruzioni"), QStringLiteral("Istruzioni"), false));
    return form;
}
