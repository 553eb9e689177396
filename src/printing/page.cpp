/*
 * Helpers for a drawn page: the font families offered, a path for a PDF kept when there is no
 * printer, running slow work off the window thread, and drawing text at a position. PaintedPage
 * holds the font and current position that its setters change. DrawTextAt turns twips, plus the
 * printable-area corner in points, into device dots.
 */
#include "printing/page.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace platform {

namespace {
constexpr double kTwipsPerInch = 1440.0;
} // namespace

QStringList SystemFontNames() {
    QStringList names = QFontDatabase::families();
    // Courier New and Courier are added when the database omits them but Qt still gives a
    // fixed-pitch font for the name.
    for (const QString& courier : {QStringLiteral("Courier New"), QStringLiteral("Courier")}) {
        if (!names.contains(courier) && QFontInfo(QFont(courier)).fixedPitch()) {
            names << courier;
        }
    }
    // Case-insensitive order, with ties broken case-sensitively, keeps identical names adjacent so
    // that std::unique removes exact duplicates.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QString FallbackPdf(const QString& jobName) {
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const QString name = QStringLiteral("%1 %2.pdf").arg(jobName, stamp);
    // Documents, then home, then temp: the first that exists or can be made and is writable; an
    // empty path when none is.
    for (const QString& dir : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                               QDir::homePath(), QDir::tempPath()}) {
        if (!dir.isEmpty() && QDir().mkpath(dir) && QFileInfo(dir).isWritable()) {
            return QDir(dir).filePath(name);
        }
    }
    return {};
}

void AwayFromTheWindows(const std::function<void()>& work) {
    if (QCoreApplication::instance() == nullptr) {
        work();
        return;
    }
    // The work runs on its own thread while this loop handles every event but user input, so
    // nothing pressed meanwhile is acted on.
    QEventLoop loop;
    QThread* thread = QThread::create(work);
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
}

PaintedPage::PaintedPage() : fonts_(SystemFontNames()) {
}

int PaintedPage::FontCount() const {
    return static_cast<int>(fonts_.size());
}
QString PaintedPage::FontName(int index) const {
    return fonts_.value(index);
}

void PaintedPage::SetFontName(const QString& name) {
    font_.setFamily(name);
}
void PaintedPage::SetFontSize(double points) {
    font_.setPointSizeF(points);
}
void PaintedPage::SetFontBold(bool bold) {
    font_.setBold(bold);
}
void PaintedPage::SetCurrentX(double twips) {
    x_ = twips;
}
void PaintedPage::SetCurrentY(double twips) {
    y_ = twips;
}

void DrawTextAt(QPainter& painter, const QFont& font, QPointF at, double dpi, QPointF origin,
                const QString& text) {
    painter.setFont(font);
    // At 1440 twips, an 18 pt origin and 1200 dpi, x is (1 + 0.25) × 1200 = 1500 dots.
    const QPointF dots((at.x() / kTwipsPerInch + origin.x() / 72.0) * dpi,
                       (at.y() / kTwipsPerInch + origin.y() / 72.0) * dpi);
    // The position is the text's top-left corner.
    painter.drawText(QRectF(dots, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace platform
