/*
 * Builds the closing text in a fixed order: the one-line notices, then the undelivered job, then
 * the printout of a run without a printer. A part whose field is unset adds nothing, so an outcome
 * with nothing to tell gives an empty string.
 */
#include "host/shared/closing_messages.h"

namespace host::shared {

namespace {

void add_line(std::string& out, const std::string& line) {
    out += "orvanto: " + line + "\n";
}

// Where a printout is; one that is nowhere follows its line.
void add_printout(std::string& out, const KeptText& kept, const std::string& saved_in,
                  const std::string& not_saved, const std::string& remark) {
    // The empty error alone marks a printout as saved; the path is not tested, so a failed save
    // must come with its reason.
    if (kept.saved.error.empty()) {
        add_line(out, saved_in + kept.saved.file.string() + remark);
        return;
    }
    add_line(out, not_saved + kept.saved.error + remark + "; eccola:");
    out += kept.text;
    // The added line end keeps the next message from continuing the printout's last line; an empty
    // text gets none.
    if (!kept.text.empty() && kept.text.back() != '\n') out += '\n';
}

}   // namespace

std::string closing_messages(const RunOutcome& outcome) {
    std::string out;
    if (!outcome.error_meaning.empty()) add_line(out, outcome.error_meaning);
    if (!outcome.refusing_queue.empty())
        add_line(out, "la coda di stampa " + outcome.refusing_queue + " rifiuta i lavori");
    if (outcome.no_printer_answered)
        add_line(out, "il server di stampa non risponde; per un file usa --print-to FILE");
    if (!outcome.incomplete_file.empty())
        add_line(out,
                 "scrittura non riuscita su " + outcome.incomplete_file + ": l'ultima stampa e' incompleta");
    if (outcome.undelivered)
        add_printout(out, *outcome.undelivered, "la stampa non consegnata e' in ",
                     "la stampa non consegnata non si puo' salvare: ",
                     outcome.server_silent ? "; il server non risponde: potrebbe stamparla piu' tardi" : "");
    if (outcome.no_printer)
        add_printout(out, *outcome.no_printer, "nessuna stampante: la stampa e' in ",
                     "nessuna stampante, e la stampa non si puo' salvare: ", "");
    return out;
}

}   // namespace host::shared
