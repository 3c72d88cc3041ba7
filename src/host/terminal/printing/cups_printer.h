#pragma once
// Printer port 1 as a job on the spooler's default destination. The first byte of a calculation's
// output opens the job (and learns whether the destination can print at all); the bytes go out as
// UTF-8 plain text with the same look-alikes as the screen (line ends as they are), a line at a time;
// end_job() completes the job. Every failure becomes one of the port's three statuses (see
// cups_status.h), which the program reports and ends on; a system without the spooler's library is a
// printer that does not answer. A failure to deliver the job's bytes (a write that fails, a
// connection that breaks, a job the spooler does not accept at its end) is an input/output error.
//
// The job's whole text is kept until the spooler has accepted the job: a job that could not be
// delivered leaves it in undelivered(), for the caller to save, so that no printout is lost.

#include <string>

#include "host/view/printed_text.h"
#include "machine/host.h"

using http_t = struct _http_s;   // NOLINT(bugprone-reserved-identifier): the library's name

namespace host::terminal {

struct CupsLibrary;

class CupsPrinter final : public machine::PrinterSink {
public:
    // `load` gives the spooler's calls when the first job opens (nullptr: no library).
    using LibraryLoader = const CupsLibrary* (*)();
    explicit CupsPrinter(LibraryLoader load) : load_(load) {}
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    machine::PrinterStatus send(std::uint8_t byte) override;
    machine::PrinterStatus end_job() override;

    // The text of the last job that printed something but was not delivered; empty when none.
    const std::string& undelivered() const { return undelivered_; }

private:
    machine::PrinterStatus open_job();
    machine::PrinterStatus flush();
    machine::PrinterStatus complete_job();
    void close_connection();

    LibraryLoader load_;
    const CupsLibrary* cups_ = nullptr;   // loaded by the first job
    http_t* http_ = nullptr;
    std::string destination_;
    bool job_open_ = false;
    machine::PrinterStatus failure_;   // once a job has failed, every byte reports it
    view::PrintedText text_{"\r\n"};
    std::string job_text_;   // the open job's UTF-8 text, kept until the job is accepted
    std::size_t sent_ = 0;   // how much of it has been handed to the spooler
    std::string undelivered_;
};

}   // namespace host::terminal
