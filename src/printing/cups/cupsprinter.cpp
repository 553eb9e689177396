#include "printing/cups/cupsprinter.h"

#include "printing/systemprinter.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <cups/cups.h>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr int kResolution = 1200; // dots per inch of the page drawn

// Why the print system refused a page (its own text is English and technical).
PrintOutcome::Reason ReasonForRefusal(ipp_status_t status) {
    using Reason = PrintOutcome::Reason;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return Reason::NotAccepting;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return Reason::NotFound;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return Reason::Forbidden;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return Reason::FormatNotSupported;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
    case IPP_STATUS_ERROR_DEVICE:
        return Reason::Unreachable;
    default:
        return Reason::Refused;
    }
}

// Hundredths of a millimetre, as the print system gives sizes, in points.
double HundredthsOfMmToPoints(int v) {
    return v / 2540.0 * 72.0;
}

// How long the print server may take to answer one request before it is taken as not
// answering, and how long a sent page is watched for a printer that cannot print it.
constexpr double kAnswerSeconds = 2.0;
constexpr int kConnectMs = 2000;
constexpr int kWatchMs = 3000;
constexpr int kWatchStepMs = 250;
constexpr int kKnockMs = 1000; // for a network printer to answer

// A request that waits longer than its time fails; and once the server has not answered, the
// next requests of the same printout give up at once instead of waiting their time again.
int GiveUp(http_t* http, void*) {
    httpSetTimeout(http, 0.001, &GiveUp, nullptr);
    return 0;
}

} // namespace

// A connection of its own to the print server, every request on it bounded in time. The calls
// that would otherwise use the library's shared connection wait as long as the server makes
// them wait: a hung print server would hold the program for a minute.
PrintServer::PrintServer()
    : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kConnectMs, nullptr)) {
    if (http_ != nullptr) {
        httpSetTimeout(http_, kAnswerSeconds, &GiveUp, nullptr);
    }
}

PrintServer::~PrintServer() {
    if (http_ != nullptr) {
        httpClose(http_);
    }
}

bool PrintServer::OnThisMachine() const {
    return http_ != nullptr && httpAddrLocalhost(httpGetAddress(http_)) != 0;
}

QString PrintServer::Name() const {
    return QString::fromUtf8(cupsServer());
}

Destination ChooseDestination(PrintServer& server) {
    Destination d;
    if (server.Http() == nullptr) {
        d.none = PrintOutcome::Reason::Unreachable;
        return d;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(server.Http(), &dests);
    const ipp_status_t status = cupsLastError();
    QStringList queues;
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(dests[i].name);
        if (!queues.contains(name)) {
            queues << name;
        }
    }
    // The default destination; or, with one printer only, that printer as it is (a computer
    // with one printer and no default prints on it, as the teacher expects).
    const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, dests);
    if (chosen == nullptr && queues.size() == 1) {
        chosen = cupsGetDest(dests[0].name, nullptr, count, dests);
    }
    if (chosen != nullptr) {
        d.queue = QString::fromUtf8(chosen->name);
        d.instance = chosen->instance != nullptr ? QString::fromUtf8(chosen->instance) : QString();
    } else if (!queues.isEmpty()) {
        d.none = PrintOutcome::Reason::NoDefault;
        d.printers = queues;
    } else if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND) {
        d.none = PrintOutcome::Reason::NoPrinter;
    } else {
        d.none = PrintOutcome::Reason::Unreachable; // no answer: none could be listed
    }
    cupsFreeDests(count, dests);
    return d;
}

// The paper the queue prints on by default and where its printable area starts, from the
// queue's driver (PPD) or the printer's own IPP attributes; for an instance, the paper chosen
// for the instance.
std::optional<QueuePaper> QueuePaperOf(PrintServer& server, const QString& queue,
                                       const QString& instance) {
    http_t* http = server.Http();
    if (http == nullptr) {
        return std::nullopt;
    }
    const QByteArray name = queue.toLocal8Bit();
    const QByteArray inst = instance.toLocal8Bit();
    cups_dest_t* dest =
        cupsGetNamedDest(http, name.constData(), instance.isEmpty() ? nullptr : inst.constData());
    if (dest == nullptr) {
        return std::nullopt;
    }
    std::optional<QueuePaper> paper;
    if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
        // The paper chosen for the queue (by the administrator or in the user's own printer
        // settings), otherwise the driver's default.
        const char* chosen = cupsGetOption("media", dest->num_options, dest->options);
        if (chosen == nullptr) {
            chosen = cupsGetOption("PageSize", dest->num_options, dest->options);
        }
        if (chosen == nullptr) {
            if (ipp_attribute_t* media = cupsFindDestDefault(http, dest, info, "media")) {
                chosen = ippGetString(media, 0, nullptr);
            }
        }
        cups_size_t size{};
        const bool found =
            (chosen != nullptr && cupsGetDestMediaByName(http, dest, info, chosen, 0, &size)) ||
            cupsGetDestMediaDefault(http, dest, info, 0, &size);
        if (found && size.width > 0 && size.length > 0) {
            paper = QueuePaper{
                QString::fromUtf8(size.media),
                QSizeF(HundredthsOfMmToPoints(size.width), HundredthsOfMmToPoints(size.length)),
                QPointF(HundredthsOfMmToPoints(size.left), HundredthsOfMmToPoints(size.top))};
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return paper;
}

namespace {

// Hands a finished page to a print queue, and tells whether the queue took it. The page is
// already laid out on the queue's paper: the queue must print it as it is, not fit it. An
// instance's own options (set with lpoptions) go with the job. Then the job is watched for a
// short time: a page waiting for a printer that is stopped, off or out of paper is told, so
// that nobody presses again for a second copy.
PrintOutcome SendToQueue(PrintServer& server, const QString& queue, const QString& instance,
                         const QString& file, const QString& media, const QString& jobName) {
    PrintOutcome outcome;
    outcome.queue = queue;
    http_t* http = server.Http();
    if (http == nullptr) {
        outcome.kind = PrintOutcome::Kind::Failed;
        outcome.reason = PrintOutcome::Reason::Unreachable;
        return outcome;
    }
    const QByteArray name = queue.toLocal8Bit();
    cups_option_t* options = nullptr;
    int count = 0;
    if (!instance.isEmpty()) {
        const QByteArray inst = instance.toLocal8Bit();
        if (cups_dest_t* dest = cupsGetNamedDest(http, name.constData(), inst.constData())) {
            for (int i = 0; i < dest->num_options; ++i) {
                count =
                    cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
            }
            cupsFreeDests(1, dest);
        }
    }
    count = cupsAddOption("print-scaling", "none", count, &options);
    count = cupsAddOption("fit-to-page", "false", count, &options);
    if (!media.isEmpty()) {
        count = cupsAddOption("media", media.toUtf8().constData(), count, &options);
    }
    const int job = cupsPrintFile2(http, name.constData(), QFile::encodeName(file).constData(),
                                   jobName.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0) {
        outcome.kind = PrintOutcome::Kind::Failed;
        outcome.reason = ReasonForRefusal(cupsLastError());
        return outcome;
    }
    bool stillQueued = false;
    QByteArray device;
    for (int waited = 0; waited <= kWatchMs; waited += kWatchStepMs) {
        stillQueued = false;
        bool active = false;
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        for (int i = 0; i < n; ++i) {
            active = active || jobs[i].id == job;
        }
        cupsFreeJobs(n, jobs);
        if (!active) {
            break; // printed, or at least gone to the printer
        }
        cups_dest_t* dest = cupsGetNamedDest(http, name.constData(), nullptr);
        if (dest == nullptr) {
            break; // the server no longer answers: the job is with it
        }
        const PrintOutcome::Reason why = WhyNotPrinting(
            cupsGetOption("printer-state", dest->num_options, dest->options),
            cupsGetOption("printer-state-reasons", dest->num_options, dest->options));
        device = cupsGetOption("device-uri", dest->num_options, dest->options);
        cupsFreeDests(1, dest);
        if (why != PrintOutcome::Reason::None) {
            outcome.kind = PrintOutcome::Kind::Waiting;
            outcome.reason = why;
            return outcome;
        }
        stillQueued = true;
        QThread::msleep(kWatchStepMs);
    }
    // Still in the queue with no reason given: a network printer that is switched off gives
    // none (its queue only retries, with a message in the server's language), so the program
    // knocks at the printer's door itself. The address in the queue is the server's to use,
    // though: only a server on this computer reaches the printer the way the program would.
    // A print server elsewhere (the school's) may reach printers the program cannot, and its
    // printer may be merely slow: then the page waits in that server's queue, and that is all
    // the program can say.
    if (stillQueued) {
        if (!server.OnThisMachine()) {
            outcome.kind = PrintOutcome::Kind::Waiting;
            outcome.reason = PrintOutcome::Reason::OnServer;
            outcome.server = server.Name();
        } else if (const auto address = NetworkAddressOf(device);
                   address && !Answers(*address, kKnockMs)) {
            outcome.kind = PrintOutcome::Kind::Waiting;
            outcome.reason = PrintOutcome::Reason::Offline;
        }
    }
    return outcome;
}

} // namespace

// Why a printer cannot print now, from its state and the reasons it gives; None when it can.
PrintOutcome::Reason WhyNotPrinting(const char* state, const char* reasons) {
    const QString why = QString::fromUtf8(reasons != nullptr ? reasons : "");
    if (why.contains(QLatin1String("media-jam"))) {
        return PrintOutcome::Reason::PaperJam;
    }
    if (why.contains(QLatin1String("media-empty")) || why.contains(QLatin1String("media-needed"))) {
        return PrintOutcome::Reason::NoPaper;
    }
    if (why.contains(QLatin1String("door-open")) || why.contains(QLatin1String("cover-open"))) {
        return PrintOutcome::Reason::DoorOpen;
    }
    if (why.contains(QLatin1String("toner-empty")) ||
        why.contains(QLatin1String("marker-supply-empty"))) {
        return PrintOutcome::Reason::NoToner;
    }
    // "connecting-to-device" is not among them: every job's backend says it while it reaches
    // the printer, and a printer that is off never gets past it (then the program knocks).
    if (why.contains(QLatin1String("offline")) || why.contains(QLatin1String("shutdown"))) {
        return PrintOutcome::Reason::Offline;
    }
    if (state != nullptr && qstrcmp(state, "5") == 0) {
        return PrintOutcome::Reason::Stopped;
    }
    return PrintOutcome::Reason::None;
}

std::optional<NetworkAddress> NetworkAddressOf(const QByteArray& deviceUri) {
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, deviceUri.constData(), scheme, sizeof scheme, user,
                        sizeof user, host, sizeof host, &port, resource,
                        sizeof resource) < HTTP_URI_STATUS_OK) {
        return std::nullopt;
    }
    struct Scheme {
        const char* name;
        int port;
    };
    static constexpr Scheme kNetwork[] = {{"ipp", 631},   {"ipps", 631},    {"http", 80},
                                          {"https", 443}, {"socket", 9100}, {"lpd", 515}};
    const QString name = QString::fromUtf8(host);
    // Names that only the network's own name service finds (".local") are left to the queue:
    // looking them up can take longer than the program may wait.
    if (name.isEmpty() || name.endsWith(QLatin1String(".local")) ||
        name.endsWith(QLatin1String(".local."))) {
        return std::nullopt;
    }
    for (const Scheme& known : kNetwork) {
        if (qstrcmp(scheme, known.name) == 0) {
            return NetworkAddress{name, port > 0 ? port : known.port};
        }
    }
    return std::nullopt;
}

bool Answers(const NetworkAddress& address, int msec) {
    // The name is looked up away from the caller, which waits no longer than it may.
    struct Knock {
        std::mutex lock;
        std::condition_variable done;
        std::optional<bool> answered;
    };
    auto knock = std::make_shared<Knock>();
    std::thread([knock, host = address.host.toUtf8(), port = QByteArray::number(address.port),
                 msec] {
        bool answered = false;
        if (http_addrlist_t* list =
                httpAddrGetList(host.constData(), AF_UNSPEC, port.constData())) {
            int cancel = 0;
            int socket = -1;
            if (httpAddrConnect2(list, &socket, msec, &cancel) != nullptr) {
                httpAddrClose(nullptr, socket);
                answered = true;
            }
            httpAddrFreeList(list);
        }
        const std::lock_guard hold(knock->lock);
        knock->answered = answered;
        knock->done.notify_all();
    }).detach();
    std::unique_lock hold(knock->lock);
    knock->done.wait_for(hold, std::chrono::milliseconds(2 * msec),
                         [&] { return knock->answered.has_value(); });
    return knock->answered.value_or(false);
}

CupsPrinter::CupsPrinter(QString jobName, QString pdfFile)
    : jobName_(std::move(jobName)), pdfFile_(std::move(pdfFile)) {
}

CupsPrinter::~CupsPrinter() {
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
}

bool CupsPrinter::Begin() {
    if (painter_) {
        return painter_->isActive();
    }
    QString file = pdfFile_;
    std::optional<QueuePaper> paper;
    if (file.isEmpty()) {
        Destination destination;
        AwayFromTheWindows([&] {
            server_ = std::make_unique<PrintServer>();
            destination = ChooseDestination(*server_);
            if (!destination.queue.isEmpty()) {
                paper = QueuePaperOf(*server_, destination.queue, destination.instance);
            }
        });
        if (destination.queue.isEmpty()) {
            file = FallbackPdf(jobName_);
            toFallbackPdf_ = true;
            whyPdf_ = destination.none;
            printers_ = destination.printers;
        } else if (spool_.isValid()) {
            queue_ = destination.queue;
            instance_ = destination.instance;
            file = spool_.filePath(QStringLiteral("pagina.pdf"));
        }
    }
    pdfFile_ = file;
    if (file.isEmpty()) {
        failed_ = true;
        return false;
    }
    writer_ = std::make_unique<QPdfWriter>(file);
    writer_->setTitle(jobName_);
    writer_->setResolution(kResolution);
    if (paper) {
        // The whole sheet, with positions measured from the printable area's corner.
        media_ = paper->media;
        writer_->setPageSize(QPageSize(paper->size, QPageSize::Point));
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        origin_ = paper->printableOrigin;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        failed_ = true;
        return false;
    }
    return true;
}

void CupsPrinter::Print(const QString& text) {
    if (Begin()) {
        Draw(*painter_, writer_->resolution(), origin_, text);
    }
}

PrintOutcome CupsPrinter::EndDoc() {
    PrintOutcome outcome;
    if (!Begin()) {
        outcome.kind = PrintOutcome::Kind::Failed;
        outcome.reason =
            pdfFile_.isEmpty() ? PrintOutcome::Reason::NoFolder : PrintOutcome::Reason::NotWritten;
        return outcome;
    }
    if (!painter_->end() || !QFileInfo::exists(pdfFile_)) {
        outcome.kind = PrintOutcome::Kind::Failed;
        outcome.reason = PrintOutcome::Reason::NotWritten;
        return outcome;
    }
    if (queue_.isEmpty()) {
        outcome.kind = toFallbackPdf_ ? PrintOutcome::Kind::SavedPdf : PrintOutcome::Kind::Printed;
        outcome.file = pdfFile_;
        if (toFallbackPdf_) {
            outcome.reason = whyPdf_;
            outcome.printers = printers_;
        }
        return outcome;
    }
    AwayFromTheWindows(
        [&] { outcome = SendToQueue(*server_, queue_, instance_, pdfFile_, media_, jobName_); });
    if (outcome.kind == PrintOutcome::Kind::Failed &&
        outcome.reason == PrintOutcome::Reason::Unreachable) {
        // The server stopped answering: the page is kept as a file instead.
        const QString copy = FallbackPdf(jobName_);
        if (!copy.isEmpty() && QFile::copy(pdfFile_, copy)) {
            outcome.kind = PrintOutcome::Kind::SavedPdf;
            outcome.file = copy;
        }
    }
    return outcome;
}

std::unique_ptr<Printer> SystemPrinter(const QString& jobName, const QString& pdfFile) {
    return std::make_unique<CupsPrinter>(jobName, pdfFile);
}

} // namespace platform
