#pragma once
// Printer port 1 as a RAW job on Windows' default printer, one job a printout: the first byte of a
// calculation's output opens the printer and starts the document, the text goes out as the terminal
// edition's does, a line at a time, and is kept until the spooler has taken the end of the document
// (host/shared/spooled_printer.h); a job not delivered is aborted, so that no half a printout is
// printed. Every failure becomes one of the port's three statuses (spooler_status.h). The spooler's
// calls report by their results alone: an error code left after a call that succeeded means nothing.
//
// No printer at all (no default printer, or none by its name) is no fault: the job's text goes to
// the keeper of the printout.

#include <windows.h>

#include <string_view>

#include "host/shared/spooled_printer.h"

namespace host::windows {

class SpoolerPrinter final : public shared::SpooledPrinter {
public:
    explicit SpoolerPrinter(shared::PrintoutKeeper& keeper) : SpooledPrinter(keeper) {}
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

private:
    Opening open_job() override;
    machine::PrinterStatus write(std::string_view text) override;
    machine::PrinterStatus complete_job() override;
    void close_job(bool undone) override;

    // The default printer opened; ready with no printer when there is none at all.
    machine::PrinterStatus open_printer();
    machine::PrinterStatus start_document();
    void close_printer();

    HANDLE printer_ = nullptr;
};

}   // namespace host::windows
