/*
 * Puts printout text into a file made by the host's callback, at one go in save_printout() or
 * piece by piece through PrintoutFile. In both, a failed write or close ends in taken_back(),
 * whose result replaces the path with the reason.
 */
#include "host/shared/printout_file.h"

#include <system_error>
#include <utility>

namespace host::shared {

namespace fs = std::filesystem;

namespace {

// A file that could not be written whole, closed and taken back: why the text is in no file.
SavedPrintout taken_back(std::unique_ptr<NewFile> file, const fs::path& path) {
    // The reason is read before the file object goes, and the object goes before the removal,
    // because Windows can refuse to delete an open file.
    std::string why = file->failure();
    file.reset();
    std::error_code ignored;
    fs::remove(path, ignored);
    return {{}, std::move(why)};
}

}   // namespace

SavedPrintout save_printout(MakeFile make, const fs::path& folder, std::string_view text, std::time_t when) {
    MadeFile made = make(folder, when);
    if (made.file == nullptr) return made.saved;
    if (made.file->write(text) && made.file->close()) return made.saved;
    return taken_back(std::move(made.file), made.saved.file);
}

PrintoutFile::~PrintoutFile() {
    finish();
}

SavedPrintout PrintoutFile::finish() {
    // A repeated call finds no file and returns the same result, so the destructor may follow an
    // explicit finish().
    if (file_ != nullptr && !file_->close()) saved_ = taken_back(std::move(file_), saved_.file);
    file_.reset();
    return saved_;
}

void PrintoutFile::keep(std::string_view text) {
    if (text.empty()) return;
    const bool first = text_.empty();
    text_ += text;
    // The held text decides, not file_, so a failure is not followed by a second file.
    if (first) {
        MadeFile made = make_(folder_, clock_(nullptr));
        file_ = std::move(made.file);
        saved_ = std::move(made.saved);
    }
    if (file_ != nullptr && !file_->write(text)) saved_ = taken_back(std::move(file_), saved_.file);
}

}   // namespace host::shared
