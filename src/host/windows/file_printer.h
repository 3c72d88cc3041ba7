#pragma once
// Printer port 1 as a file (--print-to FILE): each calculation's output is appended to the file as
// the same text a spooler job gets (see host/view/printed_text.h), one job after another, each
// written whole when it ends, in one append under the file's lock, so that two programs printing to
// one file never mix their lines. The file is opened once, at start, for appending, and created
// when missing. The printer is always ready; only a write that fails (a full disk) is an
// input/output error, at the job's end, and leaves the file's last job incomplete.

#include <windows.h>

#include <string>

#include "host/view/printed_text.h"
#include "machine/host.h"

namespace host::windows {

class FilePrinter final : public machine::PrinterSink {
public:
    // `path` in UTF-8. Throws std::system_error when the file cannot be opened for writing.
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

    HANDLE file_ = INVALID_HANDLE_VALUE;
    machine::PrinterStatus failure_;   // a write of the job failed
    view::PrintedText text_{"\r\n"};
    std::string pending_;   // the job's UTF-8 text, written at its end
    bool incomplete_ = false;
};

}   // namespace host::windows
