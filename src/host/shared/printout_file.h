#pragma once
// The printout that no printer took, in a new file of its folder (undelivered_printout.h): a job the
// spooler did not take, saved whole once the run is over, or the run's printout for want of a
// printer, written to its file as it comes. Making the file is the host's own
// (host/posix/saved_printout.h, host/windows/saved_printout.h): always a new one, so that nothing is
// overwritten and no link is followed. A file that cannot be made or written whole is taken back,
// and the caller is told why, in the user's words, and keeps the text.

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/shared/undelivered_printout.h"

namespace host::shared {

// A new file the host has made for a printout, written and closed by the host's own calls; one still
// open when it goes is closed without a word.
class NewFile {
public:
    virtual ~NewFile() = default;
    // Whether all of `text` was written.
    virtual bool write(std::string_view text) = 0;
    // Whether it closed without a fault (a file that did not may lack its end).
    virtual bool close() = 0;
    // Why the last write or close failed, as one line for the user.
    virtual std::string failure() const = 0;
};

struct MadeFile {
    std::unique_ptr<NewFile> file;   // none when it could not be made
    SavedPrintout saved;             // its path, or why there is none
};

// The host's new file in `folder`, named for the local time of `when` (printout_file_name).
using MakeFile = MadeFile (*)(const std::filesystem::path& folder, std::time_t when);

// A job the spooler did not take, saved whole once the run is over.
SavedPrintout save_printout(MakeFile make, const std::filesystem::path& folder, std::string_view text,
                            std::time_t when);

// The run's printout for want of a printer, written to its new file as it comes, from its first
// byte; the file is made when the first text comes. The whole text is also held, so that a file
// that cannot be made or written loses nothing: the caller shows it.
class PrintoutFile final : public PrintoutKeeper {
public:
    PrintoutFile(MakeFile make, std::filesystem::path folder, std::time_t (*clock)(std::time_t*) = &std::time)
        : make_(make), folder_(std::move(folder)), clock_(clock) {}
    ~PrintoutFile() override;
    PrintoutFile(const PrintoutFile&) = delete;
    PrintoutFile& operator=(const PrintoutFile&) = delete;

    void keep(std::string_view text) override;

    bool empty() const { return text_.empty(); }
    // Closes the file: where the text went, or why it is in no file.
    SavedPrintout finish();
    const std::string& text() const { return text_; }

private:
    MakeFile make_;
    std::filesystem::path folder_;
    std::time_t (*clock_)(std::time_t*);
    std::unique_ptr<NewFile> file_;
    SavedPrintout saved_;
    std::string text_;
};

}   // namespace host::shared
