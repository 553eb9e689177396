// The Windows backend of the system printer: the default printer through the print spooler
// (Qt's print support). The texts are kept until the page ends; then the page is drawn and
// handed to the spooler in one go on a thread of its own, so that a slow printer driver never
// holds the windows. With no printer, or when the spooler will not take the page, the same
// page goes into a PDF file in the documents folder.

#include "printing/page.h"
#include "printing/systemprinter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <vector>

namespace platform {

namespace {

constexpr int kPdfResolution = 1200; // dots per inch of a page saved as a file

class SpoolerPrinter final : public PaintedPage {
public:
    SpoolerPrinter(QString jobName, QString pdfFile)
        : jobName_(std::move(jobName)), pdfFile_(std::move(pdfFile)) {}

    void Print(const QString& text) override { texts_.push_back({font_, QPointF(x_, y_), text}); }

    PrintOutcome EndDoc() override {
        if (!pdfFile_.isEmpty()) {
            return ToPdf(pdfFile_, PrintOutcome::Kind::Printed, PrintOutcome::Reason::None);
        }
        QString queue;
        QStringList printers;
        bool began = false;
        bool ended = false;
        AwayFromTheWindows([&] {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull()) {
                printers = QPrinterInfo::availablePrinterNames();
                return;
            }
            queue = info.printerName();
            QPrinter printer(info, QPrinter::HighResolution);
            printer.setDocName(jobName_);
            printer.setFullPage(false); // positions from the printable area's corner
            QPainter painter;
            began = painter.begin(&printer);
            if (began) {
                DrawAll(painter, printer.resolution());
                ended = painter.end();
            }
        });
        if (queue.isEmpty()) {
            PrintOutcome outcome = ToPdf(FallbackPdf(jobName_), PrintOutcome::Kind::SavedPdf,
                                         printers.isEmpty() ? PrintOutcome::Reason::NoPrinter
                                                            : PrintOutcome::Reason::NoDefault);
            outcome.printers = printers;
            return outcome;
        }
        PrintOutcome outcome;
        outcome.queue = queue;
        if (!began) {
            // The spooler did not take the page at all: it is kept as a file instead.
            outcome = ToPdf(FallbackPdf(jobName_), PrintOutcome::Kind::SavedPdf,
                            PrintOutcome::Reason::Unreachable);
            outcome.queue = queue;
        } else if (!ended) {
            outcome.kind = PrintOutcome::Kind::Failed;
            outcome.reason = PrintOutcome::Reason::Refused;
        }
        return outcome;
    }

private:
    struct Text {
        QFont font;
        QPointF at; // twips
        QString text;
    };

    void DrawAll(QPainter& painter, double dpi) const {
        for (const Text& t : texts_) {
            DrawTextAt(painter, t.font, t.at, dpi, QPointF(), t.text);
        }
    }

    // The page written to a PDF file, as `kind` with `reason` when it was written.
    PrintOutcome ToPdf(const QString& file, PrintOutcome::Kind kind,
                       PrintOutcome::Reason reason) const {
        PrintOutcome outcome;
        outcome.kind = PrintOutcome::Kind::Failed;
        outcome.reason =
            file.isEmpty() ? PrintOutcome::Reason::NoFolder : PrintOutcome::Reason::NotWritten;
        if (file.isEmpty()) {
            return outcome;
        }
        QPdfWriter writer(file);
        writer.setTitle(jobName_);
        writer.setResolution(kPdfResolution);
        QPainter painter;
        if (!painter.begin(&writer)) {
            return outcome;
        }
        DrawAll(painter, writer.resolution());
        if (!painter.end() || !QFileInfo::exists(file)) {
            return outcome;
        }
        outcome.kind = kind;
        outcome.reason = reason;
        outcome.file = file;
        return outcome;
    }

    QString jobName_;
    QString pdfFile_;
    std::vector<Text> texts_;
};

} // namespace

std::unique_ptr<Printer> SystemPrinter(const QString& jobName, const QString& pdfFile) {
    return std::make_unique<SpoolerPrinter>(jobName, pdfFile);
}

} // namespace platform
