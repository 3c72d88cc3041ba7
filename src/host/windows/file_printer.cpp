/*
 * Appends print jobs to one file that stays open for the printer's lifetime, each job written
 * under a lock on the file.
 */
#include "host/windows/file_printer.h"

#include <system_error>

#include "host/windows/wide_text.h"

namespace host::windows {

FilePrinter::FilePrinter(const std::string& path) {
    file_ = CreateFileW(widened(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), path);
}

FilePrinter::~FilePrinter() {
    // Called here, while file_ is open and virtual calls still reach this class's append().
    end_job();
    CloseHandle(file_);
}

bool FilePrinter::append(std::string_view job) {
    // Offset 0 with the greatest length covers bytes not yet written too; the unlock must name the
    // same range.
    OVERLAPPED whole{};
    const bool locked = LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) != 0;
    std::size_t written = 0;
    while (written < job.size()) {
        DWORD n = 0;
        // WriteFile may take less than asked, so the loop goes on from there; a write of 0 bytes
        // ends it.
        if (!WriteFile(file_, job.data() + written, static_cast<DWORD>(job.size() - written), &n, nullptr) ||
            n == 0)
            break;
        written += n;
    }
    if (locked) UnlockFileEx(file_, 0, MAXDWORD, MAXDWORD, &whole);
    return written == job.size();
}

}   // namespace host::windows
