#include "host/terminal/printing/file_printer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "host/shared/error_words.h"

namespace host::terminal {

namespace {

// Another program's job is written in a moment; a lock held longer than this is not waited for.
constexpr std::chrono::seconds kLockWait{5};
constexpr std::chrono::milliseconds kLockRetry{5};

// Takes the file's lock, waiting a while for another writer; false when it is not had.
bool lock(int fd) {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(kLockRetry);
    }
}

}   // namespace

FilePrinter::FilePrinter(const std::string& path) {
    // Not waiting for a reader: a FIFO that nobody reads fails with ENXIO at once.
    fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
    // The writes themselves wait for a slow reader, as a printer would.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

FilePrinter::~FilePrinter() {
    end_job();
    close(fd_);
}

bool FilePrinter::append(std::string_view job) {
    const bool locked = lock(fd_);
    std::size_t written = 0;
    while (written < job.size()) {
        const ssize_t n = write(fd_, job.data() + written, job.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    if (locked) flock(fd_, LOCK_UN);
    return written == job.size();
}

std::string print_file_error(int error_number) {
    if (error_number == ENXIO) return "e' una FIFO che nessun programma sta leggendo";
    return shared::error_words(error_number);
}

}   // namespace host::terminal
