#pragma once
// Printer port 1 as a file (--print-to FILE), for the many who have no printer: each job appended
// whole in one write under the file's flock (see whole_job_printer.h). The file is opened once, at
// start, for appending, and created when missing (mode 0666 less the umask); opening never waits, so
// a FIFO that nobody reads is refused at once.

#include <string>

#include "host/shared/whole_job_printer.h"

namespace host::terminal {

class FilePrinter final : public shared::WholeJobPrinter {
public:
    // Throws std::system_error when the file cannot be opened for writing.
    explicit FilePrinter(const std::string& path);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

private:
    bool append(std::string_view job) override;

    int fd_ = -1;
};

// Why a print file could not be opened, in the user's words.
std::string print_file_error(int error_number);

}   // namespace host::terminal
