#include "host/windows/saved_printout.h"

#include <windows.h>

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

}   // namespace

fs::path printout_folder(const wchar_t* local_app_data) {
    if (local_app_data == nullptr || local_app_data[0] == L'\0') return {};
    return fs::path(local_app_data) / L"orvanto";
}

shared::SavedPrintout save_printout(const fs::path& folder, std::string_view text, std::time_t when) {
    if (folder.empty()) return {{}, "non so dove salvarla: LOCALAPPDATA non e' impostata"};
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error) || fs::is_symlink(folder, error))
        return {{}, "non posso creare la cartella " + shown(folder)};
    std::tm local{};
    localtime_s(&local, &when);
    shared::SavedPrintout saved;
    for (int attempt = 1; attempt <= kMaxNames; ++attempt) {
        const fs::path file = folder / shared::printout_file_name(local, attempt);
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
        if (handle == INVALID_HANDLE_VALUE) break;
        const bool written = write_all(handle, text);
        if (CloseHandle(handle) && written)
            saved.file = file;
        else
            DeleteFileW(file.c_str());
        break;
    }
    if (saved.file.empty()) saved.error = "non posso scrivere un file in " + shown(folder);
    return saved;
}

}   // namespace host::windows
