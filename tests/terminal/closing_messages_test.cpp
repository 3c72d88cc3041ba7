// What the terminal edition says on standard error after the report row, for each error code and
// for a printout that could not be delivered.

#include "host/terminal/closing_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::terminal::closing_messages;
using host::terminal::RunOutcome;
using host::terminal::SavedPrintout;

// Only the error code is set, so no line about a printout may appear. Code 0 gives no lines at
// all, code 24 adds a second line with a way out, and codes 2 and 4 share one general text.
TEST(ClosingMessages, EachErrorCodeIsFollowedByWhatItMeans) {
    const struct {
        int code;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {}},
        {5,
         {"orvanto: Error 5 = chiamata di funzione non ammessa: un valore battuto e' fuori dal campo della "
          "formula (per esempio la radice di un numero negativo)"}},
        {6,
         {"orvanto: Error 6 = numero troppo grande: un valore battuto, o un risultato, supera circa 3.4E38"}},
        {11, {"orvanto: Error 11 = divisione per zero: controlla i valori battuti"}},
        {24,
         {"orvanto: Error 24 = la stampante non risponde",
          "orvanto: nessuna stampante trovata; per stampare su un file usa --print-to FILE"}},
        {27, {"orvanto: Error 27 = la stampante e' senza carta"}},
        {57, {"orvanto: Error 57 = errore della stampante"}},
        {2, {"orvanto: Error 2 = errore del programma"}},
        {4, {"orvanto: Error 4 = errore del programma"}},
    };
    for (const auto& c : cases) {
        // A new outcome for each case keeps its other fields at their defaults.
        RunOutcome outcome;
        outcome.error_code = c.code;
        EXPECT_EQ(closing_messages(outcome), c.lines) << c.code;
    }
}

TEST(ClosingMessages, AnUndeliveredPrintoutSaysWhereItWent) {
    RunOutcome saved;
    saved.error_code = 57;
    // The first field is the path where the text was saved, the second the reason why it could not
    // be. The line on the printout comes after the one on the error.
    saved.printout = SavedPrintout{"/home/anna/.local/state/orvanto/stampa-20261224-235958.txt", ""};
    EXPECT_EQ(closing_messages(saved),
              (std::vector<std::string>{"orvanto: Error 57 = errore della stampante",
                                        "orvanto: la stampa non consegnata e' in "
                                        "/home/anna/.local/state/orvanto/stampa-20261224-235958.txt"}));

    RunOutcome lost;   // a break ended the run while the job could not be completed
    // The error code keeps its default, so no "Error" line comes first. The path is empty and the
    // reason is filled in, which turns the message from "e' in" to "e' persa".
    lost.printout = SavedPrintout{{}, "non posso creare la cartella /sola-lettura/orvanto"};
    EXPECT_EQ(closing_messages(lost),
              (std::vector<std::string>{"orvanto: la stampa non consegnata e' persa: non posso creare la "
                                        "cartella /sola-lettura/orvanto"}));

    RunOutcome cut;
    cut.error_code = 57;
    // Here the output was going to a file the user named, so the message names that file and there
    // is no saved printout to point to.
    cut.incomplete_file = "carta.txt";
    EXPECT_EQ(closing_messages(cut),
              (std::vector<std::string>{"orvanto: Error 57 = errore della stampante",
                                        "orvanto: scrittura non riuscita su carta.txt: l'ultima stampa e' "
                                        "incompleta"}));
}

}   // namespace
