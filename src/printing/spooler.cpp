/*
 * Reads the Windows spooler's status and attribute bits as the program's PrintOutcome kind and
 * reason. WhyPrinterWaits looks at a printer's flags in a fixed order of priority, and StateOfJob
 * reads a job's flags from its final states down to its reasons for waiting. OneLook joins the two
 * and asks the printer only when the job's own flags give no reason. All three depend only on the
 * numbers passed in.
 */
#include "printing/spooler.h"

namespace platform::spooler {

PrintOutcome::Reason WhyPrinterWaits(quint32 status, quint32 attributes) {
    using R = PrintOutcome::Reason;
    // What a person must see to first: the paper, the doors, the toner, then whether it is on.
    struct Row {
        quint32 flags;
        R reason;
    };
    // The first row whose flags meet the status wins, so a printer both jammed and paused (0x8 |
    // 0x1) gives PaperJam. kTonerLow is in no row, so a status of only 0x20000 falls through to
    // the attributes.
    static constexpr Row kTable[] = {
        {kPaperJam, R::PaperJam},
        {kPaperOut | kPaperProblem | kManualFeed, R::NoPaper},
        {kDoorOpen, R::DoorOpen},
        {kNoToner, R::NoToner},
        {kOffline | kNotAvailable | kServerUnknown, R::Offline},
        {kUserIntervention, R::NeedsUser},
        {kError, R::PrinterError},
        {kPaused, R::Stopped},
    };
    for (const Row& row : kTable) {
        if ((status & row.flags) != 0) {
            return row.reason;
        }
    }
    // The work-offline attribute counts only when no status row matched: status 0 with attributes
    // 0x400 gives Offline, and status 0 with attributes 0 gives None.
    return (attributes & kWorkOffline) != 0 ? R::Offline : R::None;
}

bool RefusesJobs(quint32 status) {
    return (status & kPendingDeletion) != 0;
}

JobState StateOfJob(quint32 status) {
    using K = PrintOutcome::Kind;
    using R = PrintOutcome::Reason;
    // Final states are tested first, so a job marked printed that also carries the error bit (0x80
    // | 0x2) is Printed, not Waiting.
    if ((status & (kJobPrinted | kJobComplete)) != 0) {
        return {K::Printed, R::None};
    }
    if ((status & (kJobDeleted | kJobDeleting)) != 0) {
        return {K::Failed, R::Cancelled};
    }
    if ((status & kJobBlocked) != 0) {
        return {K::Failed, R::Refused}; // the driver cannot print it
    }
    if ((status & kJobPaperOut) != 0) {
        return {K::Waiting, R::NoPaper};
    }
    if ((status & kJobOffline) != 0) {
        return {K::Waiting, R::Offline};
    }
    if ((status & kJobUserIntervention) != 0) {
        return {K::Waiting, R::NeedsUser};
    }
    if ((status & kJobError) != 0) {
        return {K::Waiting, R::PrinterError};
    }
    if ((status & kJobPaused) != 0) {
        return {K::Waiting, R::Stopped};
    }
    // None here means the job gives no reason, and OneLook takes that as the cue to ask the
    // printer.
    return {K::Waiting, R::None};
}

JobState OneLook(quint32 jobStatus, quint32 printerStatus, quint32 printerAttributes) {
    JobState state = StateOfJob(jobStatus);
    // Only a wait with no reason defers to the printer. Job status 0 with printer status 0x10
    // gives Waiting NoPaper, while a job showing 0x20 keeps its own Offline whatever the printer
    // says.
    if (state.kind == PrintOutcome::Kind::Waiting && state.reason == PrintOutcome::Reason::None) {
        state.reason = WhyPrinterWaits(printerStatus, printerAttributes);
    }
    return state;
}

} // namespace platform::spooler
