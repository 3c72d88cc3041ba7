#pragma once
// The new file of a printout that no printer took (host/shared/printout_file.h), on a POSIX system:
// the folders it creates are the user's alone (mode 0700), the file too (0600); the folder
// "orvanto" must be a real folder of the user's, not a link; the file is always a new one, created
// exclusively, so nothing is overwritten and no link is followed. When no file can be made there,
// it says why, in the user's words.

#include <ctime>
#include <filesystem>

#include "host/shared/printout_file.h"

namespace host::posix {

shared::MadeFile make_printout_file(const std::filesystem::path& folder, std::time_t when);

}   // namespace host::posix
