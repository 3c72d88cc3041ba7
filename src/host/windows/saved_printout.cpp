#include "host/windows/saved_printout.h"

#include <system_error>

#include "host/windows/wide_text.h"

namespace host::windows {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNames = 1000;

bool write_all(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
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

struct NewFile {
    HANDLE handle = INVALID_HANDLE_VALUE;
    shared::SavedPrintout saved;
};

// A new file in `folder` named for `when`, made with the folder when missing; never one that is
// already there.
NewFile create_file(const fs::path& folder, std::time_t when) {
    if (folder.empty())
        return {INVALID_HANDLE_VALUE, {{}, "non so dove salvarla: LOCALAPPDATA non e' impostata"}};
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error) || fs::is_symlink(folder, error))
        return {INVALID_HANDLE_VALUE, {{}, "non posso creare la cartella " + shown(folder)}};
    std::tm local{};
    localtime_s(&local, &when);
    for (int attempt = 1; attempt <= kMaxNames; ++attempt) {
        const fs::path file = folder / shared::printout_file_name(local, attempt);
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
        if (handle == INVALID_HANDLE_VALUE) break;
        return {handle, {file, {}}};
    }
    return {INVALID_HANDLE_VALUE, {{}, cannot_write(folder)}};
}

}   // namespace

fs::path printout_folder(const wchar_t* local_app_data) {
    if (local_app_data == nullptr || local_app_data[0] == L'\0') return {};
    return fs::path(local_app_data) / L"orvanto";
}

shared::SavedPrintout save_printout(const fs::path& folder, std::string_view text, std::time_t when) {
    NewFile made = create_file(folder, when);
    if (made.handle == INVALID_HANDLE_VALUE) return made.saved;
    const bool written = write_all(made.handle, text);
    if (CloseHandle(made.handle) && written) return made.saved;
    DeleteFileW(made.saved.file.c_str());
    return {{}, cannot_write(folder)};
}

PrintoutFile::~PrintoutFile() {
    finish();
}

shared::SavedPrintout PrintoutFile::finish() {
    if (file_ != INVALID_HANDLE_VALUE && !CloseHandle(file_)) drop_file();
    file_ = INVALID_HANDLE_VALUE;
    return saved_;
}

void PrintoutFile::keep(std::string_view text) {
    if (text.empty()) return;
    const bool first = text_.empty();
    text_ += text;
    if (first) {
        NewFile made = create_file(folder_, clock_(nullptr));
        file_ = made.handle;
        saved_ = made.saved;
    }
    if (file_ == INVALID_HANDLE_VALUE) return;
    if (!write_all(file_, text)) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
        drop_file();
    }
}

void PrintoutFile::drop_file() {
    if (!saved_.file.empty()) DeleteFileW(saved_.file.c_str());
    saved_ = {{}, cannot_write(folder_)};
}

}   // namespace host::windows
