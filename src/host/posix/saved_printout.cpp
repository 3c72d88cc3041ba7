#include "host/posix/saved_printout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/shared/error_words.h"

namespace host::posix {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxNames = 1000;

// Every missing folder on the way, the user's alone; an existing one is left as it is. 0, or the
// error number.
int make_folders(const fs::path& folder) {
    fs::path prefix;
    for (const fs::path& part : folder) {
        prefix /= part;
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

// The folder opened without following a link in its last step, when it is a folder of ours.
int open_own_folder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string cannot_write(const fs::path& folder, int error) {
    return "non posso scrivere un file in " + folder.string() + ": " + shared::error_words(error);
}

struct NewFile {
    int fd = -1;
    shared::SavedPrintout saved;   // the file's path, or why there is none
};

// A new file of the user's in `folder`, named for `when`.
NewFile create_file(const fs::path& folder, std::time_t when) {
    if (folder.empty()) return {-1, {{}, "non so dove salvarla: HOME non e' impostata"}};
    if (const int error = make_folders(folder); error != 0)
        return {-1,
                {{}, "non posso creare la cartella " + folder.string() + ": " + shared::error_words(error)}};
    const int dir = open_own_folder(folder);
    if (dir < 0) return {-1, {{}, folder.string() + " non e' una cartella dell'utente"}};
    std::tm local{};
    localtime_r(&when, &local);
    NewFile made;
    int error = EEXIST;
    for (int attempt = 1; attempt <= kMaxNames && error == EEXIST; ++attempt) {
        const std::string name = shared::printout_file_name(local, attempt);
        made.fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        error = made.fd < 0 ? errno : 0;
        if (made.fd >= 0) made.saved.file = folder / name;
    }
    close(dir);
    if (made.fd < 0) made.saved.error = cannot_write(folder, error);
    return made;
}

// Takes back a file that could not be written whole.
void drop_file(const fs::path& file) {
    unlink(file.c_str());
}

}   // namespace

shared::SavedPrintout save_printout(const fs::path& folder, std::string_view text, std::time_t when) {
    NewFile made = create_file(folder, when);
    if (made.fd < 0) return made.saved;
    const bool written = write_all(made.fd, text);
    const int error = written ? 0 : errno;
    if (close(made.fd) != 0 || !written) {
        const int cause = error != 0 ? error : errno;
        drop_file(made.saved.file);
        return {{}, cannot_write(folder, cause)};
    }
    return made.saved;
}

PrintoutFile::~PrintoutFile() {
    finish();
}

shared::SavedPrintout PrintoutFile::finish() {
    if (fd_ >= 0 && close(fd_) != 0) {
        const int error = errno;
        drop_file(saved_.file);
        saved_ = {{}, cannot_write(folder_, error)};
    }
    fd_ = -1;
    return saved_;
}

void PrintoutFile::keep(std::string_view text) {
    if (text.empty()) return;
    const bool first = text_.empty();
    text_ += text;
    if (first) {
        NewFile made = create_file(folder_, clock_(nullptr));
        fd_ = made.fd;
        saved_ = made.saved;
    }
    if (fd_ < 0) return;
    if (!write_all(fd_, text)) {
        const int error = errno;
        close(fd_);
        fd_ = -1;
        drop_file(saved_.file);
        saved_ = {{}, cannot_write(folder_, error)};
    }
}

}   // namespace host::posix
