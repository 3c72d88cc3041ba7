// What the terminal edition says on standard error after the report row: what the error means
// (the console's words, given to it), the way out when no printer answered, and where a printout
// that could not be delivered went.

#include "host/shared/closing_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::shared::closing_messages;
using host::shared::RunOutcome;
using host::shared::SavedPrintout;

TEST(ClosingMessages, TheErrorsMeaningAndTheWayOutWhenNoPrinterAnswered) {
    const struct {
        std::string meaning;
        bool no_printer_answered;
        std::vector<std::string> lines;
    } cases[] = {
        {"", false, {}},
        {"Error 11 = divisione per zero: controlla i valori battuti",
         false,
         {"orvanto: Error 11 = divisione per zero: controlla i valori battuti"}},
        {"Error 24 = la stampante non risponde",
         true,
         {"orvanto: Error 24 = la stampante non risponde",
          "orvanto: nessuna stampante trovata; per stampare su un file usa --print-to FILE"}},
        {"Error 27 = la stampante e' senza carta",
         false,
         {"orvanto: Error 27 = la stampante e' senza carta"}},
    };
    for (const auto& c : cases) {
        RunOutcome outcome;
        outcome.error_meaning = c.meaning;
        outcome.no_printer_answered = c.no_printer_answered;
        EXPECT_EQ(closing_messages(outcome), c.lines) << c.meaning;
    }
}

TEST(ClosingMessages, AnUndeliveredPrintoutSaysWhereItWent) {
    RunOutcome saved;
    saved.error_meaning = "Error 57 = errore della stampante";
    saved.printout = SavedPrintout{"/home/anna/.local/state/orvanto/stampa-20261224-235958.txt", ""};
    EXPECT_EQ(closing_messages(saved),
              (std::vector<std::string>{"orvanto: Error 57 = errore della stampante",
                                        "orvanto: la stampa non consegnata e' in "
                                        "/home/anna/.local/state/orvanto/stampa-20261224-235958.txt"}));

    RunOutcome lost;   // a break ended the run while the job could not be completed
    lost.printout = SavedPrintout{{}, "non posso creare la cartella /sola-lettura/orvanto"};
    EXPECT_EQ(closing_messages(lost),
              (std::vector<std::string>{"orvanto: la stampa non consegnata e' persa: non posso creare la "
                                        "cartella /sola-lettura/orvanto"}));

    RunOutcome cut;
    cut.error_meaning = "Error 57 = errore della stampante";
    cut.incomplete_file = "carta.txt";
    EXPECT_EQ(closing_messages(cut),
              (std::vector<std::string>{"orvanto: Error 57 = errore della stampante",
                                        "orvanto: scrittura non riuscita su carta.txt: l'ultima stampa e' "
                                        "incompleta"}));
}

}   // namespace
