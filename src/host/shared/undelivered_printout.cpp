/*
 * Works out the folder and the file name from its arguments alone, without touching the file
 * system.
 */
#include "host/shared/undelivered_printout.h"

#include <cstdio>

namespace host::shared {

namespace fs = std::filesystem;

fs::path printout_folder(const char* xdg_state_home, const char* home) {
    if (xdg_state_home != nullptr && xdg_state_home[0] == '/') return fs::path(xdg_state_home) / "orvanto";
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local/state/orvanto";
    return {};
}

std::string printout_file_name(const std::tm& local, int attempt) {
    // With a four-digit year the stamp is 22 characters, which leaves room in name for the attempt
    // number and the extension.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "stampa-%Y%m%d-%H%M%S", &local);
    char name[48];
    if (attempt > 1)
        std::snprintf(name, sizeof name, "%s-%d.txt", stamp, attempt);
    else
        std::snprintf(name, sizeof name, "%s.txt", stamp);
    return name;
}

}   // namespace host::shared
