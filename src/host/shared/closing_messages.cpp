#include "host/shared/closing_messages.h"

namespace host::shared {

std::vector<std::string> closing_messages(const RunOutcome& outcome) {
    std::vector<std::string> lines;
    if (!outcome.error_meaning.empty()) lines.push_back("orvanto: " + outcome.error_meaning);
    // A printer that does not answer is most often no printer at all: the way out is named.
    if (outcome.no_printer_answered)
        lines.emplace_back("orvanto: nessuna stampante trovata; per stampare su un file usa --print-to FILE");
    if (!outcome.incomplete_file.empty())
        lines.push_back("orvanto: scrittura non riuscita su " + outcome.incomplete_file +
                        ": l'ultima stampa e' incompleta");
    if (outcome.printout) {
        if (outcome.printout->error.empty())
            lines.push_back("orvanto: la stampa non consegnata e' in " + outcome.printout->file.string());
        else
            lines.push_back("orvanto: la stampa non consegnata e' persa: " + outcome.printout->error);
    }
    return lines;
}

}   // namespace host::shared
