#pragma once
// The end of a run on the page: the last screen stays, the page says that the program has ended,
// with the error report row of a failure, and offers "Ricomincia", which starts a fresh run.

#include <string_view>

namespace host::web {

// `report_row`: code page 437 text, empty when no failure ended the run.
void show_end(std::string_view report_row);

// Suspends the program until "Ricomincia" is pressed.
void wait_for_restart();

}   // namespace host::web
