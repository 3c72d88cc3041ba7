#pragma once
// Text for the standard output or error: written to the console as Unicode (WriteConsoleW) when
// the handle is a console, else as its UTF-8 bytes (a pipe or a file).

#include <windows.h>

#include <string_view>

namespace host::windows {

// `which`: STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
void write_text(DWORD which, std::string_view utf8);

// Whether the standard input and output are both the console.
bool has_console();

}   // namespace host::windows
