/*
 * Creates a fresh, dated file for a printout and hands it back as an object that writes and closes
 * it. make_printout_file() checks the folder, then tries numbered names until one can be created.
 * Failures come back as a message in place of the file, not as an exception.
 */
#include "host/windows/saved_printout.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/windows/wide_text.h"

namespace host::windows {

namespace fs = std::filesystem;

namespace {

// Bounds the search for a free name: after attempt 1000 the caller gets the cannot_write()
// message.
constexpr int kMaxNames = 1000;

bool write_all(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        // A write that succeeds with 0 bytes counts as a failure, or the loop would never end.
        if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

std::string shown(const fs::path& path) {
    return narrowed(path.native());
}

std::string cannot_write(const fs::path& folder) {
    return "non posso scrivere un file in " + shown(folder);
}

// A handle open on a new file in `folder`.
class OwnFile final : public shared::NewFile {
public:
    // Takes ownership of the handle; the folder is kept only for the failure message.
    OwnFile(HANDLE handle, fs::path folder) : handle_(handle), folder_(std::move(folder)) {}
    ~OwnFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    bool write(std::string_view text) override { return write_all(handle_, text); }
    // The member is emptied in the same step, so the destructor does not close the handle a second
    // time, even when CloseHandle fails.
    bool close() override { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }
    std::string failure() const override { return cannot_write(folder_); }

private:
    HANDLE handle_;
    fs::path folder_;
};

}   // namespace

fs::path printout_folder(const wchar_t* local_app_data) {
    // Unset and empty are treated alike; make_printout_file() answers the empty path with its own
    // message.
    if (local_app_data == nullptr || local_app_data[0] == L'\0') return {};
    return fs::path(local_app_data) / L"orvanto";
}

// Made with the folder when missing; never a file that is already there.
shared::MadeFile make_printout_file(const fs::path& folder, std::time_t when) {
    if (folder.empty()) return {nullptr, {{}, "non so dove salvarla: LOCALAPPDATA non e' impostata"}};
    std::error_code error;
    // Its error is not examined: the next test decides, whether the folder was just made or
    // already there. is_directory follows links, so a link to a folder needs the separate
    // is_symlink test to be turned away.
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error) || fs::is_symlink(folder, error))
        return {nullptr, {{}, "non posso creare la cartella " + shown(folder)}};
    std::tm local{};
    localtime_s(&local, &when);
    for (int attempt = 1; attempt <= kMaxNames; ++attempt) {
        const fs::path file = folder / shared::printout_file_name(local, attempt);
        // CREATE_NEW tests for the name and creates the file in one step, so no other program can
        // take the name in between.
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        // Only a taken name leads to the next attempt; any other error ends the search.
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
        if (handle == INVALID_HANDLE_VALUE) break;
        return {std::make_unique<OwnFile>(handle, folder), {file, {}}};
    }
    return {nullptr, {{}, cannot_write(folder)}};
}

}   // namespace host::windows
