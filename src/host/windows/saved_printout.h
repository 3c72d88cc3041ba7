#pragma once
// The undelivered printout saved on Windows: a new file stampa-AAAAMMGG-hhmmss.txt (the local time
// of the failure, "-2", "-3"... for a name already taken, so that nothing is overwritten) in the
// folder "orvanto" of the user's local application data, %LOCALAPPDATA%\orvanto, made when missing.
// The file is created new (never opened through an existing name or link) with the default
// security of the user's own folder.

#include <ctime>
#include <filesystem>
#include <string_view>

#include "host/shared/undelivered_printout.h"

namespace host::windows {

// The folder for the LOCALAPPDATA that the environment gives (nullptr: not set); empty when it
// gives none.
std::filesystem::path printout_folder(const wchar_t* local_app_data);

shared::SavedPrintout save_printout(const std::filesystem::path& folder, std::string_view text,
                                    std::time_t when);

}   // namespace host::windows
