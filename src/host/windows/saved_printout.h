#pragma once
// The new file of a printout that no printer took (host/shared/printout_file.h), on Windows:
// stampa-AAAAMMGG-hhmmss.txt (the local time of the failure, "-2", "-3"... for a name already
// taken, so that nothing is overwritten) in the folder "orvanto" of the user's local application
// data, %LOCALAPPDATA%\orvanto, made when missing. The file is created new (never opened through an
// existing name or link) with the default security of the user's own folder, and others may read
// it while the run writes it. When no file can be made there, it says why.

#include <ctime>
#include <filesystem>

#include "host/shared/printout_file.h"

namespace host::windows {

// The folder for the LOCALAPPDATA that the environment gives (nullptr: not set); empty when it
// gives none.
std::filesystem::path printout_folder(const wchar_t* local_app_data);

shared::MadeFile make_printout_file(const std::filesystem::path& folder, std::time_t when);

}   // namespace host::windows
