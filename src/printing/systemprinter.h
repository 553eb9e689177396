#pragma once

// The system's default printer, whatever the print system: CUPS on Linux, the print spooler on
// Windows (the backend is chosen when the program is built). With no printer the page goes
// into a PDF file in the user's documents folder instead, named after the job; a `pdfFile`
// given sends it to that file whatever printers there are.

#include "core/printer.h"

#include <QString>
#include <memory>

namespace platform {

std::unique_ptr<Printer> SystemPrinter(const QString& jobName, const QString& pdfFile = {});

class SystemPrinterProvider final : public PrinterProvider {
public:
    explicit SystemPrinterProvider(QString jobName) : jobName_(std::move(jobName)) {}
    std::unique_ptr<Printer> DefaultPrinter() override { return SystemPrinter(jobName_); }

private:
    QString jobName_;
};

} // namespace platform
