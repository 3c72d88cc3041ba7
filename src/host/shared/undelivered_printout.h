#pragma once
// Where a printout that no printer took is kept, so that no printed line is lost: a new file
// stampa-AAAAMMGG-hhmmss.txt (the local time it was first needed) in the folder "orvanto" of the
// user's state folder, ${XDG_STATE_HOME:-$HOME/.local/state}. The folders it creates are the
// user's alone (mode 0700), the file too (0600). The folder "orvanto" must be a real folder of the
// user's, not a link; the file is always a new one: a name already taken (a second failure within
// the same second, or anything planted there) gets "-2", "-3"... before ".txt", so nothing is
// overwritten and no link is followed. When no file can be made there, the caller is told why and
// keeps the text to show it.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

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

// Where the text of a printout goes when there is no printer; a line at a time, as it is printed.
class PrintoutKeeper {
public:
    virtual ~PrintoutKeeper() = default;
    virtual void keep(std::string_view text) = 0;
};

// Saving it: printout_file.h, with the host's own making of the file, which follows no link.

}   // namespace host::shared
