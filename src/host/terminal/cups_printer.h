#pragma once
// Printer port 1 as a job on the spooler's default destination. The first byte of a calculation's
// output opens the job (and learns whether the destination can print at all); the bytes go out as
// UTF-8 plain text with the same look-alikes as the screen (line ends as they are), a line at a time;
// end_job() completes the job, so nothing printed is lost. Every failure becomes one of the port's three
// statuses (see cups_status.h), which the program reports and ends on; a system without the spooler's
// library is a printer that does not answer.

#include <string>

#include "host/view/printed_text.h"
#include "machine/host.h"

typedef struct _http_s http_t;

namespace host::terminal {

struct CupsLibrary;

class CupsPrinter final : public machine::PrinterSink {
public:
    CupsPrinter() = default;
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    machine::PrinterStatus send(std::uint8_t byte) override;
    void end_job() override;

private:
    machine::PrinterStatus open_job();
    machine::PrinterStatus flush();
    void close_connection();

    const CupsLibrary* cups_ = nullptr;   // loaded by the first job
    http_t* http_ = nullptr;
    std::string destination_;
    bool job_open_ = false;
    machine::PrinterStatus failure_;   // once a job has failed, every byte reports it
    view::PrintedText text_{"\r\n"};
    std::string pending_;   // UTF-8 text not yet sent
};

}   // namespace host::terminal
