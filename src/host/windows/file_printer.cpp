#include "host/windows/file_printer.h"

#include <system_error>

#include "host/windows/spooler_status.h"
#include "host/windows/wide_text.h"

namespace host::windows {

FilePrinter::FilePrinter(const std::string& path) {
    file_ = CreateFileW(widened(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), path);
}

FilePrinter::~FilePrinter() {
    end_job();
    CloseHandle(file_);
}

machine::PrinterStatus FilePrinter::send(std::uint8_t byte) {
    text_.feed(byte, pending_);
    return kPrinterReady;
}

machine::PrinterStatus FilePrinter::flush() {
    // The whole job in one append under the file's lock, which another program printing to the
    // same file takes too.
    OVERLAPPED whole{};
    const bool locked = LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) != 0;
    std::size_t written = 0;
    while (written < pending_.size()) {
        DWORD n = 0;
        if (!WriteFile(file_, pending_.data() + written, static_cast<DWORD>(pending_.size() - written), &n,
                       nullptr) ||
            n == 0) {
            failure_ = kRefused;
            break;
        }
        written += n;
    }
    if (locked) UnlockFileEx(file_, 0, MAXDWORD, MAXDWORD, &whole);
    pending_.clear();
    return failure_;
}

machine::PrinterStatus FilePrinter::end_job() {
    text_.finish(pending_);
    const machine::PrinterStatus status = flush();
    if (!status.ready()) incomplete_ = true;
    pending_.clear();
    failure_ = kPrinterReady;
    return status;
}

}   // namespace host::windows
