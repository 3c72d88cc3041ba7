// What the terminal edition says on standard error after the report row: what the error means
// (the console's words, given to it), the way out when the print server did not answer, a queue
// that refuses jobs, where a printout that no printer took went, and the printout itself under the
// line that says why when it could be saved nowhere.

#include "host/shared/closing_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::shared::closing_messages;
using host::shared::KeptText;
using host::shared::RunOutcome;
using host::shared::SavedPrintout;

// The two results a save can have: a file with no error, or an error with no file. The messages
// below differ according to which of the two a printout carries.
const SavedPrintout kSaved{"/home/anna/.local/state/orvanto/stampa-20261224-235958.txt", ""};
const SavedPrintout kNotSaved{{}, "non posso creare la cartella /sola/orvanto: il disco e' di sola lettura"};

TEST(ClosingMessages, TheErrorsMeaningAndWhatTheUserCanDo) {
    // Each case names only the fields it is about and leaves the rest at their defaults, so the
    // first case shows that an outcome with nothing set prints nothing at all, not even a line
    // end.
    const struct {
        const char* what;
        // The fields add up: an error's meaning comes first, and the silent server or the refusing
        // queue adds a line of its own after it. An unfinished print file is reported even without
        // an error.
        RunOutcome outcome;
        std::string text;
    } cases[] = {
        {"nothing to say", {}, ""},
        {"an error",
         {.error_meaning = "Error 11 = divisione per zero"},
         "orvanto: Error 11 = divisione per zero\n"},
        {"a server that did not answer",
         {.error_meaning = "Error 24 = la stampante non risponde", .no_printer_answered = true},
         "orvanto: Error 24 = la stampante non risponde\n"
         "orvanto: il server di stampa non risponde; per un file usa --print-to FILE\n"},
        {"a queue refusing jobs",
         {.error_meaning = "Error 57 = errore della stampante", .refusing_queue = "ufficio"},
         "orvanto: Error 57 = errore della stampante\n"
         "orvanto: la coda di stampa ufficio rifiuta i lavori\n"},
        {"a print file cut short",
         {.incomplete_file = "carta.txt"},
         "orvanto: scrittura non riuscita su carta.txt: l'ultima stampa e' incompleta\n"},
    };
    // The whole text is compared, so the prefix on each message, the order of the lines and the
    // last line end all count.
    for (const auto& c : cases) EXPECT_EQ(closing_messages(c.outcome), c.text) << c.what;
}

TEST(ClosingMessages, APrintoutNoPrinterTookIsInAFileOrFollowsItsLine) {
    // Ends with its own line end, so when it is shown after the reason it must follow byte for
    // byte, \r\n included, with nothing added.
    const std::string job = "RISULTATI\r\nPOTENZA=12\r\n";
    const struct {
        const char* what;
        // KeptText holds the result of the save and the text itself. With a file, the message
        // gives only the path; with an error, it gives the reason and then the text, which would
        // otherwise be lost. server_silent adds the warning that the job may still be printed
        // later.
        RunOutcome outcome;
        std::string text;
    } cases[] = {
        {"undelivered, saved",
         {.undelivered = KeptText{kSaved, job}},
         "orvanto: la stampa non consegnata e' in "
         "/home/anna/.local/state/orvanto/stampa-20261224-235958.txt\n"},
        {"undelivered by a silent server, saved",
         {.undelivered = KeptText{kSaved, job}, .server_silent = true},
         "orvanto: la stampa non consegnata e' in "
         "/home/anna/.local/state/orvanto/stampa-20261224-235958.txt; "
         "il server non risponde: potrebbe stamparla piu' tardi\n"},
        {"undelivered, saved nowhere",
         {.undelivered = KeptText{kNotSaved, job}},
         "orvanto: la stampa non consegnata non si puo' salvare: non posso creare la cartella /sola/orvanto: "
         "il disco e' di sola lettura; eccola:\n" +
             job},
        {"no printer, saved",
         {.no_printer = KeptText{kSaved, job}},
         "orvanto: nessuna stampante: la stampa e' in "
         "/home/anna/.local/state/orvanto/stampa-20261224-235958.txt\n"},
        {"no printer, saved nowhere, its last line open",
         {.no_printer = KeptText{kNotSaved, "FINE"}},
         "orvanto: nessuna stampante, e la stampa non si puo' salvare: non posso creare la cartella "
         "/sola/orvanto: il disco e' di sola lettura; eccola:\nFINE\n"},
    };
    // In the last case the text FINE has no line end, so one is added and whatever the terminal
    // shows next starts on a new line.
    for (const auto& c : cases) EXPECT_EQ(closing_messages(c.outcome), c.text) << c.what;
}

}   // namespace
