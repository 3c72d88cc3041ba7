/*
 * Creates the folders of a path, opens the last one and checks its owner on the open descriptor,
 * then creates the file relative to that same descriptor, so that a folder put at the path after
 * the check is not the one written to. Numbered names are tried until one is free. The result
 * holds either an open file with its path or an error text, and the file object owns its
 * descriptor from then on.
 */
#include "host/posix/saved_printout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "host/shared/error_words.h"

namespace host::posix {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxNames = 1000;

// Every missing folder on the way, the user's alone; an existing one is left as it is. 0, or the
// error number.
int make_folders(const fs::path& folder) {
    // mkdir makes one level at a time, so /home/a/b is tried as /, /home, /home/a and /home/a/b.
    // EEXIST is also the answer for a plain file of that name, which open_own_folder later refuses
    // through O_DIRECTORY.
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
        // A write may take only part of the text; the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string cannot_write(const fs::path& folder, int error) {
    return "non posso scrivere un file in " + folder.string() + ": " + shared::error_words(error);
}

// A file descriptor open on a new file in `folder`.
class OwnFile final : public shared::NewFile {
public:
    OwnFile(int fd, fs::path folder) : fd_(fd), folder_(std::move(folder)) {}
    ~OwnFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    bool write(std::string_view text) override {
        if (write_all(fd_, text)) return true;
        error_ = errno;
        return false;
    }
    bool close() override {
        // The descriptor is forgotten before the result is known, even when close fails, so the
        // destructor cannot close a number that may by then belong to another file.
        if (::close(std::exchange(fd_, -1)) == 0) return true;
        error_ = errno;
        return false;
    }
    std::string failure() const override { return cannot_write(folder_, error_); }

private:
    int fd_;
    fs::path folder_;
    int error_ = 0;
};

}   // namespace

shared::MadeFile make_printout_file(const fs::path& folder, std::time_t when) {
    if (folder.empty()) return {nullptr, {{}, "non so dove salvarla: HOME non e' impostata"}};
    if (const int error = make_folders(folder); error != 0)
        return {nullptr,
                {{}, "non posso creare la cartella " + folder.string() + ": " + shared::error_words(error)}};
    const int dir = open_own_folder(folder);
    if (dir < 0) return {nullptr, {{}, folder.string() + " non e' una cartella dell'utente"}};
    std::tm local{};
    localtime_r(&when, &local);
    shared::MadeFile made;
    // EEXIST lets the loop start and is the only error that leads to the next name. If all 1000
    // names are taken it is still set, and becomes the reported reason.
    int error = EEXIST;
    for (int attempt = 1; attempt <= kMaxNames && error == EEXIST; ++attempt) {
        const std::string name = shared::printout_file_name(local, attempt);
        const int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        error = fd < 0 ? errno : 0;
        if (fd >= 0) made = {std::make_unique<OwnFile>(fd, folder), {folder / name, {}}};
    }
    close(dir);
    if (made.file == nullptr) made.saved.error = cannot_write(folder, error);
    return made;
}

}   // namespace host::posix
