// The Windows backend of the system printer: the default printer through the print spooler
// (Qt's print support). The texts are kept until the page ends; then the page is drawn and
// handed to the spooler in one go on a thread of its own, so that a slow printer driver never
// holds the windows. With no printer, or when the spooler will not take the page, the same
// page goes into a PDF file in the documents folder. A printer being deleted takes no page;
// once the page is handed over its job is watched for a short time, as on Linux: a page that
// waits for a printer that is off, paused, out of paper, jammed, open, out of toner or in error
// is told, so that nobody presses again for a second copy.

#include "printing/page.h"
#include "printing/spooler.h"
#include "printing/systemprinter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <optional>
#include <set>
#include <vector>

// clang-format off
#include <windows.h>
#include <winspool.h>
// clang-format on

namespace platform {

namespace {

constexpr int kPdfResolution = 1200; // dots per inch of a page saved as a file
constexpr int kWatchMs = 3000;       // how long a job handed over is watched
constexpr int kWatchStepMs = 250;

// A printer of the spooler, open for asking, closed when it goes.
class Coda {
public:
    explicit Coda(const QString& nome) {
        std::wstring n = nome.toStdWString();
        if (!OpenPrinterW(n.data(), &h_, nullptr)) {
            h_ = nullptr;
        }
    }
    ~Coda() {
        if (h_ != nullptr) {
            ClosePrinter(h_);
        }
    }
    Coda(const Coda&) = delete;
    Coda& operator=(const Coda&) = delete;
    explicit operator bool() const { return h_ != nullptr; }

    // The printer's status and attributes.
    std::optional<std::pair<quint32, quint32>> Stato() const {
        DWORD serve = 0;
        GetPrinterW(h_, 2, nullptr, 0, &serve);
        if (serve == 0) {
            return std::nullopt;
        }
        std::vector<BYTE> b(serve);
        if (!GetPrinterW(h_, 2, b.data(), serve, &serve)) {
            return std::nullopt;
        }
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(b.data());
        return std::make_pair(quint32(info->Status), quint32(info->Attributes));
    }
    // The jobs in the queue with this document name.
    std::set<DWORD> Lavori(const QString& documento) const {
        std::set<DWORD> ids;
        DWORD serve = 0;
        DWORD quanti = 0;
        EnumJobsW(h_, 0, 0xFFFF, 1, nullptr, 0, &serve, &quanti);
        if (serve == 0) {
            return ids;
        }
        std::vector<BYTE> b(serve);
        if (!EnumJobsW(h_, 0, 0xFFFF, 1, b.data(), serve, &serve, &quanti)) {
            return ids;
        }
        const auto* lavori = reinterpret_cast<const JOB_INFO_1W*>(b.data());
        for (DWORD i = 0; i < quanti; ++i) {
            if (lavori[i].pDocument != nullptr &&
                QString::fromWCharArray(lavori[i].pDocument) == documento) {
                ids.insert(lavori[i].JobId);
            }
        }
        return ids;
    }
    // A job's status; none once it has left the queue.
    std::optional<quint32> StatoLavoro(DWORD id) const {
        DWORD serve = 0;
        GetJobW(h_, id, 1, nullptr, 0, &serve);
        if (serve == 0) {
            return std::nullopt;
        }
        std::vector<BYTE> b(serve);
        if (!GetJobW(h_, id, 1, b.data(), serve, &serve)) {
            return std::nullopt;
        }
        return quint32(reinterpret_cast<const JOB_INFO_1W*>(b.data())->Status);
    }

private:
    HANDLE h_ = nullptr;
};

// The job handed over, watched for a short time: printed, failed, or waiting and why.
spooler::JobState Osserva(const Coda& coda, const QString& documento,
                          const std::set<DWORD>& prima) {
    using spooler::JobState;
    std::optional<DWORD> nostro;
    for (int atteso = 0; atteso <= kWatchMs; atteso += kWatchStepMs) {
        if (!nostro) {
            for (DWORD id : coda.Lavori(documento)) {
                if (prima.count(id) == 0) {
                    nostro = id;
                }
            }
        }
        const std::optional<quint32> lavoro =
            nostro ? coda.StatoLavoro(*nostro) : std::optional<quint32>();
        if (!lavoro) {
            break; // gone from the queue (or never seen there): the printer has it
        }
        const auto stampante = coda.Stato().value_or(std::make_pair(0u, 0u));
        const JobState stato = spooler::OneLook(*lavoro, stampante.first, stampante.second);
        if (stato.kind != PrintOutcome::Kind::Waiting ||
            stato.reason != PrintOutcome::Reason::None) {
            return stato;
        }
        QThread::msleep(kWatchStepMs);
    }
    return {PrintOutcome::Kind::Printed, PrintOutcome::Reason::None};
}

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
        bool refuses = false;
        spooler::JobState job{PrintOutcome::Kind::Printed, PrintOutcome::Reason::None};
        AwayFromTheWindows([&] {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull()) {
                printers = QPrinterInfo::availablePrinterNames();
                return;
            }
            queue = info.printerName();
            const Coda coda(queue);
            const auto state = coda ? coda.Stato() : std::nullopt;
            if (state && spooler::RefusesJobs(state->first)) {
                refuses = true;
                return;
            }
            const std::set<DWORD> before = coda ? coda.Lavori(jobName_) : std::set<DWORD>();
            QPrinter printer(info, QPrinter::HighResolution);
            printer.setDocName(jobName_);
            printer.setFullPage(false); // positions from the printable area's corner
            QPainter painter;
            began = painter.begin(&printer);
            if (began) {
                DrawAll(painter, printer.resolution());
                ended = painter.end();
            }
            if (ended && coda) {
                job = Osserva(coda, jobName_, before);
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
        if (refuses) {
            outcome.kind = PrintOutcome::Kind::Failed;
            outcome.reason = PrintOutcome::Reason::NotAccepting;
        } else if (!began) {
            // The spooler did not take the page at all: it is kept as a file instead.
            outcome = ToPdf(FallbackPdf(jobName_), PrintOutcome::Kind::SavedPdf,
                            PrintOutcome::Reason::Unreachable);
            outcome.queue = queue;
        } else if (!ended) {
            outcome.kind = PrintOutcome::Kind::Failed;
            outcome.reason = PrintOutcome::Reason::Refused;
        } else {
            outcome.kind = job.kind;
            outcome.reason = job.reason;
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
