#pragma once

// What the Windows print spooler says of a printer and of a job, read as the program's reasons
// for a page that waits or fails: the same reasons, and so the same Italian messages, as the
// print server's on Linux. The flags are the spooler's own values (PRINTER_INFO_2's Status and
// Attributes, JOB_INFO_1's Status), so that the table is checked on any system.

#include "core/printer.h"

#include <QtGlobal>

namespace platform::spooler {

// A printer's status.
constexpr quint32 kPaused = 0x1;
constexpr quint32 kError = 0x2;
constexpr quint32 kPendingDeletion = 0x4;
constexpr quint32 kPaperJam = 0x8;
constexpr quint32 kPaperOut = 0x10;
constexpr quint32 kManualFeed = 0x20;
constexpr quint32 kPaperProblem = 0x40;
constexpr quint32 kOffline = 0x80;
constexpr quint32 kNotAvailable = 0x1000;
constexpr quint32 kTonerLow = 0x20000;
constexpr quint32 kNoToner = 0x40000;
constexpr quint32 kUserIntervention = 0x100000;
constexpr quint32 kDoorOpen = 0x400000;
constexpr quint32 kServerUnknown = 0x800000;
// A printer's attributes: set to work offline.
constexpr quint32 kWorkOffline = 0x400;
// A job's status.
constexpr quint32 kJobPaused = 0x1;
constexpr quint32 kJobError = 0x2;
constexpr quint32 kJobDeleting = 0x4;
constexpr quint32 kJobOffline = 0x20;
constexpr quint32 kJobPaperOut = 0x40;
constexpr quint32 kJobPrinted = 0x80;
constexpr quint32 kJobDeleted = 0x100;
constexpr quint32 kJobBlocked = 0x200;
constexpr quint32 kJobUserIntervention = 0x400;
constexpr quint32 kJobComplete = 0x1000;

// Why a printer cannot print now; None when nothing says it cannot. A low toner is no reason.
PrintOutcome::Reason WhyPrinterWaits(quint32 status, quint32 attributes);
// A printer that takes no new job (being deleted).
bool RefusesJobs(quint32 status);

// What a job's status says: still in the queue (and why, if it says), printed, or failed.
struct JobState {
    PrintOutcome::Kind kind = PrintOutcome::Kind::Waiting;
    PrintOutcome::Reason reason = PrintOutcome::Reason::None;
};
JobState StateOfJob(quint32 status);
// One look at the queue while the job is in it: the job's word first, then, while the job says
// nothing, the printer's. Waiting with no reason when neither says anything.
JobState OneLook(quint32 jobStatus, quint32 printerStatus, quint32 printerAttributes);

} // namespace platform::spooler
