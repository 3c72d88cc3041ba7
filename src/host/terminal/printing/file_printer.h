#pragma once
// Printer port 1 as a file (--print-to FILE), for the many who have no printer: each calculation's
// output is appended to the file as the same text a spooler job gets (see printed_text.h), one job
// after another, a line at a time. The file is opened once, at start, for appending, and created
// when missing (mode 0666 less the umask). The printer is always ready; only a write that fails
// (a full disk) is an input/output error, and leaves the file's last job incomplete.

#include <string>

#include "host/view/printed_text.h"
#include "machine/host.h"

namespace host::terminal {

class FilePrinter final : public machine::PrinterSink {
public:
    // Throws std::system_error when the file cannot be opened for writing.
    explicit FilePrinter(const std::string& path);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    machine::PrinterStatus send(std::uint8_t byte) override;
    machine::PrinterStatus end_job() override;

    // A write failed: the file's last job lacks its end.
    bool last_job_incomplete() const { return incomplete_; }

private:
    machine::PrinterStatus flush();

    int fd_ = -1;
    machine::PrinterStatus failure_;   // once a write has failed, every byte of the job reports it
    view::PrintedText text_{"\r\n"};
    std::string pending_;   // UTF-8 text not yet written
    bool incomplete_ = false;
};

}   // namespace host::terminal
