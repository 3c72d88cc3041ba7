#pragma once
// The undelivered printout saved on Windows: a new file stampa-AAAAMMGG-hhmmss.txt (the local time
// of the failure, "-2", "-3"... for a name already taken, so that nothing is overwritten) in the
// folder "orvanto" of the user's local application data, %LOCALAPPDATA%\orvanto, made when missing.
// The file is created new (never opened through an existing name or link) with the default
// security of the user's own folder. When no file can be made there, the caller is told why and
// keeps the text to show it.

#include <windows.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/shared/undelivered_printout.h"

namespace host::windows {

// The folder for the LOCALAPPDATA that the environment gives (nullptr: not set); empty when it
// gives none.
std::filesystem::path printout_folder(const wchar_t* local_app_data);

// A job the spooler did not take, saved whole once the run is over.
shared::SavedPrintout save_printout(const std::filesystem::path& folder, std::string_view text,
                                    std::time_t when);

// The run's printout for want of a printer, written to its new file as it comes, from its first
// byte; the file is made when the first text comes, and others may read it meanwhile. The whole text is also
// held, so that a file that cannot be made or written loses nothing: the caller shows it.
class PrintoutFile final : public shared::PrintoutKeeper {
public:
    explicit PrintoutFile(std::filesystem::path folder, std::time_t (*clock)(std::time_t*) = &std::time)
        : folder_(std::move(folder)), clock_(clock) {}
    ~PrintoutFile() override;
    PrintoutFile(const PrintoutFile&) = delete;
    PrintoutFile& operator=(const PrintoutFile&) = delete;

    void keep(std::string_view text) override;

    bool empty() const { return text_.empty(); }
    // Closes the file: where the text went, or why it is in no file.
    shared::SavedPrintout finish();
    const std::string& text() const { return text_; }

private:
    void drop_file();

    std::filesystem::path folder_;
    std::time_t (*clock_)(std::time_t*);
    HANDLE file_ = INVALID_HANDLE_VALUE;
    shared::SavedPrintout saved_;
    std::string text_;
};

}   // namespace host::windows
