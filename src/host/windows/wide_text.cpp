/*
 * Converts with two calls each way: the first, without an output buffer, returns the length, and
 * the second fills a string of that size.
 */
#include "host/windows/wide_text.h"

#include <windows.h>

namespace host::windows {

std::wstring widened(std::string_view utf8) {
    // The Windows call rejects a length of 0, so empty text returns early.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
                     L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), static_cast<int>(out.size()));
    return out;
}

std::string narrowed(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    // The length can grow: € is one UTF-16 unit but three UTF-8 bytes.
    std::string out(static_cast<std::size_t>(
                        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), static_cast<int>(out.size()), nullptr,
                        nullptr);
    return out;
}

}   // namespace host::windows
