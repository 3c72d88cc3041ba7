#include "host/terminal/printing/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "host/terminal/printing/cups_status.h"
#include "host/view/printed_text.h"

namespace host::terminal {

FilePrinter::FilePrinter(const std::string& path) {
    fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
}

FilePrinter::~FilePrinter() {
    end_job();
    close(fd_);
}

machine::PrinterStatus FilePrinter::send(std::uint8_t byte) {
    if (!failure_.ready()) return failure_;
    text_.feed(byte, pending_);
    if (byte == '\n' && !flush().ready()) incomplete_ = true;
    return failure_;
}

machine::PrinterStatus FilePrinter::flush() {
    std::size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t n = write(fd_, pending_.data() + written, pending_.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = kRefused;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    pending_.clear();
    return failure_;
}

machine::PrinterStatus FilePrinter::end_job() {
    text_.finish(pending_);
    const machine::PrinterStatus status = failure_.ready() ? flush() : failure_;
    if (!status.ready()) incomplete_ = true;
    pending_.clear();
    failure_ = kPrinterReady;
    return status;
}

}   // namespace host::terminal
