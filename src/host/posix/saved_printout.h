#pragma once
// Saves a printout that no printer took as a new file in its folder
// (host/shared/undelivered_printout.h): the folders it creates are the user's alone (mode 0700),
// the file too (0600); the folder "orvanto" must be a real folder of the user's, not a link; the file
// is always a new one, created exclusively, so nothing is overwritten and no link is followed. When
// no file can be made there, the caller is told why, in the user's words, and keeps the text.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/shared/undelivered_printout.h"

namespace host::posix {

// A job the spooler did not take, saved whole once the run is over.
shared::SavedPrintout save_printout(const std::filesystem::path& folder, std::string_view text,
                                    std::time_t when);

// The run's printout for want of a printer, written to its new file as it comes, from its first
// byte; the file is made when the first text comes. The whole text is also held, so that a file
// that cannot be made or written loses nothing: the caller shows it.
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
    std::filesystem::path folder_;
    std::time_t (*clock_)(std::time_t*);
    int fd_ = -1;
    shared::SavedPrintout saved_;
    std::string text_;
};

}   // namespace host::posix
