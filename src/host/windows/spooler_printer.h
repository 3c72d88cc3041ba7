#pragma once
// Printer port 1 as a RAW job on Windows' default printer, one job a printout: the first byte of a
// calculation's output opens the printer and starts the document (and learns whether the printer
// can print at all), the bytes go out as UTF-8 text with the same look-alikes and line ends as the
// terminal edition's, a line at a time; end_job() ends the document. Every failure becomes one of
// the port's three statuses (spooler_status.h). The spooler's calls report by their results alone:
// an error code left after a call that succeeded means nothing.
//
// No printer at all (no default printer, or none by its name) is no fault: the job's text goes,
// from its first byte, to the keeper of the printout, and the printer is ready.
//
// The job's whole text is kept until the spooler has taken the end of the document: a job that
// could not be delivered leaves it in undelivered(), for the caller to save.

#include <windows.h>

#include <string>

#include "host/shared/undelivered_printout.h"
#include "host/view/printed_text.h"
#include "machine/host.h"

namespace host::windows {

class SpoolerPrinter final : public machine::PrinterSink {
public:
    explicit SpoolerPrinter(shared::PrintoutKeeper& keeper) : keeper_(keeper) {}
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

    machine::PrinterStatus send(std::uint8_t byte) override;
    machine::PrinterStatus end_job() override;

    // The text of the last job that printed something but was not delivered; empty when none.
    const std::string& undelivered() const { return undelivered_; }

private:
    machine::PrinterStatus open_job();
    // The default printer opened; ready with no printer when there is none at all.
    machine::PrinterStatus open_printer();
    machine::PrinterStatus start_document();
    machine::PrinterStatus flush();
    void keep_text();
    void close_printer();

    shared::PrintoutKeeper& keeper_;
    HANDLE printer_ = nullptr;
    bool job_open_ = false;
    bool keeping_ = false;             // the open job has no printer: its text goes to the keeper
    machine::PrinterStatus failure_;   // once a job has failed, every byte reports it
    view::PrintedText text_{"\r\n"};
    std::string job_text_;   // the open job's UTF-8 text, kept until the job is delivered
    std::size_t sent_ = 0;   // how much of it the spooler (or the keeper) has taken
    std::string undelivered_;
};

}   // namespace host::windows
