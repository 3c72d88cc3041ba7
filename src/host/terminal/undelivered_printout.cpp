/*
 * Saves a text as a new file and reports either its path or one line of error. save_printout
 * creates the folders, opens the last one and checks its owner, then creates the file relative to
 * that open descriptor, so a folder renamed in between does not redirect the write. A non-empty
 * file member means success; each failure leaves it empty and fills in error.
 */
#include "host/terminal/undelivered_printout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host::terminal {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxNames = 1000;

// Every missing folder on the way, the user's alone; an existing one is left as it is.
bool make_folders(const fs::path& folder) {
    fs::path prefix;
    for (const fs::path& part : folder) {
        prefix /= part;
        // EEXIST also comes back for a plain file in the way, which then fails the next mkdir or
        // the O_DIRECTORY open.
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

std::string file_name(std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "stampa-%Y%m%d-%H%M%S", &local);
    char name[48];
    if (attempt > 1)
        std::snprintf(name, sizeof name, "%s-%d.txt", stamp, attempt);
    else
        std::snprintf(name, sizeof name, "%s.txt", stamp);
    return name;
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

fs::path printout_folder(const char* xdg_state_home, const char* home) {
    if (xdg_state_home != nullptr && xdg_state_home[0] == '/') return fs::path(xdg_state_home) / "orvanto";
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local/state/orvanto";
    return {};
}

SavedPrintout save_printout(const fs::path& folder, std::string_view text, std::time_t when) {
    if (folder.empty()) return {{}, "non so dove salvarla: HOME non e' impostata"};
    if (!make_folders(folder)) return {{}, "non posso creare la cartella " + folder.string()};
    const int dir = open_own_folder(folder);
    if (dir < 0) return {{}, folder.string() + " non e' una cartella dell'utente"};
    SavedPrintout saved;
    for (int attempt = 1; attempt <= kMaxNames; ++attempt) {
        const std::string name = file_name(when, attempt);
        const int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        const bool written = write_all(fd, text);
        // close is evaluated first, so the descriptor is released even after a failed write, and
        // an error reported only at close counts as a failure too.
        if (close(fd) == 0 && written) {
            saved.file = folder / name;
        } else {
            // Takes away the partial file, so that a cut-off printout does not pass for a whole
            // one.
            unlinkat(dir, name.c_str(), 0);
        }
        // Only a taken name leads to another attempt; a failed write ends the search.
        break;
    }
    close(dir);
    // Also reached when all kMaxNames names are taken.
    if (saved.file.empty()) saved.error = "non posso scrivere un file in " + folder.string();
    return saved;
}

}   // namespace host::terminal
