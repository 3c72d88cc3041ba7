#pragma once
// Text between the program's UTF-8 and the UTF-16 of the Windows calls.

#include <string>
#include <string_view>

namespace host::windows {

std::wstring widened(std::string_view utf8);
std::string narrowed(std::wstring_view utf16);

}   // namespace host::windows
