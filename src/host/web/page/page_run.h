#pragma once
// A run on the page from its start to its end. At the start the page tells what the visitor chose:
// the intro or not (the address's ?no-intro, or "Salta l'introduzione" earlier in this visit) and
// whether a typed key ends the pauses (the switch "Salta le pause", or ?skip-pauses). At the end the
// last screen stays, the page says how the run ended, with the error report row of a failure and
// what its code means, and offers "Ricomincia", which starts a fresh run.

#include <string_view>

namespace host::web {

struct RunChoices {
    bool intro = true;
    bool skip_pauses = false;
};

// What the page chose for the run that starts now.
RunChoices start_run();

struct RunEnd {
    std::string_view report_row;   // code page 437 text, empty when no failure ended the run
    std::string_view meaning;      // what the report row's error code means, empty without a code
    bool broken = false;           // a break request (Ctrl+C) ended the run
};

void show_end(const RunEnd& end);

// Suspends the program until "Ricomincia" is pressed (at once when the page itself ended the run to
// start again at the menu).
void wait_for_restart();

}   // namespace host::web
