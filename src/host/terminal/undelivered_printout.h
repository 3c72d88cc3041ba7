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

namespace host::terminal {

// The folder for `xdg_state_home` and `home` as the environment gives them (nullptr: not set); a
// relative XDG_STATE_HOME counts as unset. Empty when neither gives one.
std::filesystem::path printout_folder(const char* xdg_state_home, const char* home);

struct SavedPrintout {
    std::filesystem::path file;   // the new file, when it was written
    std::string error;            // otherwise why not, in Italian, as one line
};

// A job the spooler did not take, saved whole once the run is over.
SavedPrintout save_printout(const std::filesystem::path& folder, std::string_view text, std::time_t when);

// Where the text of a printout goes when there is no printer; a line at a time, as it is printed.
class PrintoutKeeper {
public:
    virtual ~PrintoutKeeper() = default;
    virtual void keep(std::string_view text) = 0;
};

// The run's printout for want of a printer, written to its new file as it comes, from its first
// byte; the file is made when the first text comes. The whole text is also held, so that a file
// that cannot be made or written loses nothing: the caller shows it.
class PrintoutFile final : public PrintoutKeeper {
public:
    PrintoutFile(std::filesystem::path folder, std::time_t (*clock)(std::time_t*) = &std::time)
        : folder_(std::move(folder)), clock_(clock) {}
    ~PrintoutFile() override;
    PrintoutFile(const PrintoutFile&) = delete;
    PrintoutFile& operator=(const PrintoutFile&) = delete;

    void keep(std::string_view text) override;

    bool empty() const { return text_.empty(); }
    // Closes the file: where the text went, or why it is in no file.
    SavedPrintout finish();
    const std::string& text() const { return text_; }

private:
    std::filesystem::path folder_;
    std::time_t (*clock_)(std::time_t*);
    int fd_ = -1;
    SavedPrintout saved_;
    std::string text_;
};

}   // namespace host::terminal
