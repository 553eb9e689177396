#pragma once

// What every print system's backend shares: the page as the windows write it (fonts, the
// current position in twips, texts), drawn on a Qt paint device; the file a page goes into
// when it cannot be printed; and the wait for the print system that keeps the windows alive.

#include "core/printer.h"

#include <QFont>
#include <QPointF>
#include <QStringList>
#include <functional>

class QPainter;

namespace platform {

// The font families the system can draw, with "Courier" and "Courier New" when the font
// configuration maps them to a fixed-pitch face, in alphabetical order.
QStringList SystemFontNames();

// Where a page goes when there is no printer: a new file in the documents folder (or the home
// folder when that cannot be made), named after the job with the date and time; empty when no
// folder can be written.
QString FallbackPdf(const QString& jobName);

// Runs work that talks to the print system on a thread of its own, and meanwhile keeps the
// windows painting and their timers ticking; the keyboard and the mouse wait until it is done,
// so that nothing is pressed twice meanwhile. The work itself must be bounded in time.
void AwayFromTheWindows(const std::function<void()>& work);

// Draws a text with its top-left corner at `at` (in twips from the printable area's corner),
// on a device of `dpi` dots per inch whose printable area begins at `origin` (in points) from
// the painter's.
void DrawTextAt(QPainter& painter, const QFont& font, QPointF at, double dpi, QPointF origin,
                const QString& text);

// A printer whose page is drawn with Qt: it keeps the font and the position the windows set.
class PaintedPage : public Printer {
public:
    PaintedPage();

    int FontCount() const override;
    QString FontName(int index) const override;
    void SetFontName(const QString& name) override;
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    void SetCurrentX(double twips) override;
    void SetCurrentY(double twips) override;

protected:
    // Draws the text with the font at the current position.
    void Draw(QPainter& painter, double dpi, QPointF origin, const QString& text) const {
        DrawTextAt(painter, font_, QPointF(x_, y_), dpi, origin, text);
    }

    QFont font_;
    double x_ = 0, y_ = 0;

private:
    QStringList fonts_;
};

} // namespace platform
