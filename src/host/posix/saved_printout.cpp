#include "host/posix/saved_printout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host::posix {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxNames = 1000;

// Every missing folder on the way, the user's alone; an existing one is left as it is.
bool make_folders(const fs::path& folder) {
    fs::path prefix;
    for (const fs::path& part : folder) {
        prefix /= part;
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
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

}   // namespace

shared::SavedPrintout save_printout(const fs::path& folder, std::string_view text, std::time_t when) {
    if (folder.empty()) return {{}, "non so dove salvarla: HOME non e' impostata"};
    if (!make_folders(folder)) return {{}, "non posso creare la cartella " + folder.string()};
    const int dir = open_own_folder(folder);
    if (dir < 0) return {{}, folder.string() + " non e' una cartella dell'utente"};
    std::tm local{};
    localtime_r(&when, &local);
    shared::SavedPrintout saved;
    for (int attempt = 1; attempt <= kMaxNames; ++attempt) {
        const std::string name = shared::printout_file_name(local, attempt);
        const int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        const bool written = write_all(fd, text);
        if (close(fd) == 0 && written) {
            saved.file = folder / name;
        } else {
            unlinkat(dir, name.c_str(), 0);
        }
        break;
    }
    close(dir);
    if (saved.file.empty()) saved.error = "non posso scrivere un file in " + folder.string();
    return saved;
}

}   // namespace host::posix
