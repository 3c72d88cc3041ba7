#pragma once
// Printer port 1 as a file (--print-to FILE): each job appended whole under the file's lock, which
// another program printing to the same file takes too (see whole_job_printer.h). The file is opened
// once, at start, for appending, and created when missing.

#include <windows.h>

#include <string>

#include "host/shared/whole_job_printer.h"

namespace host::windows {

class FilePrinter final : public shared::WholeJobPrinter {
public:
    // `path` in UTF-8. Throws std::system_error when the file cannot be opened for writing.
    explicit FilePrinter(const std::string& path);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

private:
    bool append(std::string_view job) override;

    HANDLE file_ = INVALID_HANDLE_VALUE;
};

}   // namespace host::windows
