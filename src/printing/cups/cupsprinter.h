#pragma once

// The CUPS backend of the system printer: the page is drawn as a PDF, which is then handed to
// the default printer's queue, so that a queue refusing it is known.

#include "printing/page.h"

#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;
typedef struct _http_s http_t;

namespace platform {

// A queue's default paper: its name for the print system, its size in points, and the
// top-left corner of its printable area in points from the sheet's corner.
struct QueuePaper {
    QString media;
    QSizeF size;
    QPointF printableOrigin;
};

// A connection of its own to the print server (CUPS), each request on it bounded in time: a
// server that does not answer within a couple of seconds is taken as not answering.
class PrintServer final {
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;
    // Null when the server cannot be reached at all.
    http_t* Http() const { return http_; }
    // Whether the server runs on this computer (a local socket or a loopback address): only
    // then does a printer's address in its queues mean the same to the program as to it.
    bool OnThisMachine() const;
    // The server as the print system's configuration names it.
    QString Name() const;

private:
    http_t* http_;
};

std::optional<QueuePaper> QueuePaperOf(PrintServer& server, const QString& queue,
                                       const QString& instance = {});

// Where the print system sends a page: its default destination, a queue or an instance of one
// ("Queue/instance", with options of its own); with no default, the only printer there is.
// With none, why not, and the printers there are.
struct Destination {
    QString queue;
    QString instance;
    PrintOutcome::Reason none = PrintOutcome::Reason::None;
    QStringList printers;
};
Destination ChooseDestination(PrintServer& server);

// Why a printer cannot print now, from its state and the reasons it gives (IPP
// "printer-state" and "printer-state-reasons"); None when nothing says it cannot.
PrintOutcome::Reason WhyNotPrinting(const char* state, const char* reasons);

// Where a network printer listens, from its queue's device address ("ipp://host:port/...",
// "socket://host", ...); none for printers the program cannot reach itself (USB, files,
// addresses found on the network by name).
struct NetworkAddress {
    QString host;
    int port = 0;
    friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};
std::optional<NetworkAddress> NetworkAddressOf(const QByteArray& deviceUri);

// Whether something answers at that address within the time given.
bool Answers(const NetworkAddress& address, int msec);

// The system's default printer through CUPS. With no printer installed the page goes into a
// PDF file in the user's documents folder instead; `pdfFile` sends it to a given PDF file
// whatever printers there are.
class CupsPrinter final : public PaintedPage {
public:
    explicit CupsPrinter(QString jobName, QString pdfFile = {});
    ~CupsPrinter() override;

    void Print(const QString& text) override;
    PrintOutcome EndDoc() override;

private:
    bool Begin();

    QString jobName_; // the program's name for the document: the queue's job, the PDF's name
    QString pdfFile_;
    QString queue_;    // the printer the page is handed to, if any
    QString instance_; // and its instance, if the default printer is one
    PrintOutcome::Reason whyPdf_ = PrintOutcome::Reason::None; // why a PDF instead
    QStringList printers_;
    QString media_;  // and the paper it is laid out on
    QPointF origin_; // the printable area's corner on the sheet, in points
    QTemporaryDir spool_;
    bool toFallbackPdf_ = false;
    std::unique_ptr<PrintServer> server_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
};

} // namespace platform
