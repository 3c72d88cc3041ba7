#pragma once
// The program's own words for the system's commonest errors about files, which the user reads in
// Italian whatever the system's messages are (a locale without Italian messages gives English):
// no such file or folder, not a folder, a folder, no permission, a full disk, a read-only disk.
// Any other error keeps the system's message. Pure.

#include <string>

namespace host::shared {

std::string error_words(int error_number);

}   // namespace host::shared
