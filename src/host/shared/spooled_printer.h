#pragma once
// Printer port 1 as a job on a print system, whatever the system: the first byte of a calculation's
// output opens the job (and learns whether there is a printer that can print at all), the bytes go
// out as UTF-8 text with the same look-alikes as the screen (printed_text.h), a line at a time or
// every few kilobytes of a long line, and end_job() completes the job. Once a job has failed,
// every byte of it reports that failure.
//
// No printer at all is no fault: the job's text goes, a line at a time from its first byte, to the
// keeper of the printout, and the printer is ready.
//
// The job's whole text is kept until the print system has taken the job: a job that could not be
// delivered leaves it in undelivered(), for the caller to save, so that no printout is lost.
//
// Talking to the print system is the host's (host/terminal/printing/cups_printer.h,
// host/windows/spooler_printer.h): it opens the job, writes its text and completes it.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/shared/undelivered_printout.h"
#include "host/view/printed_text.h"
#include "machine/host.h"

namespace host::shared {

class SpooledPrinter : public machine::PrinterSink {
public:
    explicit SpooledPrinter(PrintoutKeeper& keeper) : keeper_(keeper) {}
    SpooledPrinter(const SpooledPrinter&) = delete;
    SpooledPrinter& operator=(const SpooledPrinter&) = delete;

    machine::PrinterStatus send(std::uint8_t byte) final;
    machine::PrinterStatus end_job() final;

    // The text of the jobs that printed something but were not delivered; empty when none.
    const std::string& undelivered() const { return undelivered_; }

protected:
    ~SpooledPrinter() override = default;

    // How a job's opening went: not ready, it failed; ready, it is open on the printer, or there is
    // no printer at all and its text goes to the keeper.
    struct Opening {
        machine::PrinterStatus status;
        bool on_printer = false;
    };
    virtual Opening open_job() = 0;
    // Hands the next part of the open job's text to the print system: all of it, or a failure.
    virtual machine::PrinterStatus write(std::string_view text) = 0;
    // Ends the open job, all of whose text the print system has: whether it was taken.
    virtual machine::PrinterStatus complete_job() = 0;
    // The job is over, `undone` when it was open and not delivered: whatever is left of it on the
    // print system is let go.
    virtual void close_job(bool undone) = 0;

private:
    machine::PrinterStatus flush();
    void keep_text();

    PrintoutKeeper& keeper_;
    bool job_open_ = false;
    bool keeping_ = false;             // the open job has no printer: its text goes to the keeper
    machine::PrinterStatus failure_;   // once a job has failed, every byte reports it
    view::PrintedText text_{"\r\n"};
    std::string job_text_;   // the open job's UTF-8 text, kept until the job is delivered
    std::size_t sent_ = 0;   // how much of it the print system (or the keeper) has taken
    std::string undelivered_;
};

}   // namespace host::shared
