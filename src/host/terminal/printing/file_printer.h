#pragma once
// Printer port 1 as a file (--print-to FILE), for the many who have no printer: each calculation's
// output is appended to the file as the same text a spooler job gets (see printed_text.h), one job
// after another. A job is written whole when it ends, in one append under the file's lock, so that
// two programs printing to one file never mix their lines. The file is opened once, at start, for
// appending, and created when missing (mode 0666 less the umask); opening never waits, so a FIFO
// that nobody reads is refused at once. The printer is always ready; only a write that fails (a
// full disk) is an input/output error, at the job's end, and leaves the file's last job incomplete.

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
    bool write_job();

    int fd_ = -1;
    view::PrintedText text_{"\r\n"};
    std::string job_;   // the open job's UTF-8 text
    bool incomplete_ = false;
};

// Why a print file could not be opened, in the user's words.
std::string print_file_error(int error_number);

}   // namespace host::terminal
