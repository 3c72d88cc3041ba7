#pragma once
// Where a printout that the spooler did not take is kept, so that no printed line is lost: a new
// file stampa-AAAAMMGG-hhmmss.txt (the local time of the failure) in the folder "orvanto" of the
// user's state folder, ${XDG_STATE_HOME:-$HOME/.local/state}. The folders it creates are the
// user's alone (mode 0700), the file too (0600). The folder "orvanto" must be a real folder of the
// user's, not a link; the file is always a new one: a name already taken (a second failure within
// the same second, or anything planted there) gets "-2", "-3"... before ".txt", so nothing is
// overwritten and no link is followed.

#include <ctime>
#include <filesystem>
#include <string>

namespace host::shared {

// The folder for `xdg_state_home` and `home` as the environment gives them (nullptr: not set); a
// relative XDG_STATE_HOME counts as unset. Empty when neither gives one.
std::filesystem::path printout_folder(const char* xdg_state_home, const char* home);

struct SavedPrintout {
    std::filesystem::path file;   // the new file, when it was written
    std::string error;            // otherwise why not, in Italian, as one line
};

// The file's name for the local time `local` of the failure and the `attempt`-th try (1: the plain
// name, then "-2", "-3"...).
std::string printout_file_name(const std::tm& local, int attempt);

// Saving it is the host's: host/posix/saved_printout.h creates the file without following a link.

}   // namespace host::shared
