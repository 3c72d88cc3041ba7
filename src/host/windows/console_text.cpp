/*
 * Writes text to a standard handle in the form its target takes, and tells whether the program
 * runs on a console. Both rest on GetConsoleMode, which succeeds only for a console handle.
 */
#include "host/windows/console_text.h"

#include <string>

#include "host/windows/wide_text.h"

namespace host::windows {

void write_text(DWORD which, std::string_view utf8) {
    const HANDLE handle = GetStdHandle(which);
    // A process without that standard handle gets null here; the text is then dropped silently.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring text = widened(utf8);
        WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
}

bool has_console() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

}   // namespace host::windows
