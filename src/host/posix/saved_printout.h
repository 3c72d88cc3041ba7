#pragma once
// Saves a printout that the spooler did not take as a new file in its folder
// (host/shared/undelivered_printout.h): the folders it creates are the user's alone (mode 0700),
// the file too (0600); the folder "orvanto" must be a real folder of the user's, not a link; the file
// is always a new one, created exclusively, so nothing is overwritten and no link is followed.

#include <ctime>
#include <filesystem>
#include <string_view>

#include "host/shared/undelivered_printout.h"

namespace host::posix {

shared::SavedPrintout save_printout(const std::filesystem::path& folder, std::string_view text,
                                    std::time_t when);

}   // namespace host::posix
