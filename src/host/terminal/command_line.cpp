#include "host/terminal/command_line.h"

#include <getopt.h>

namespace host::terminal {

namespace {

// Beyond every character, so that a long option is never taken for a short one.
enum Option : int { kNoIntro = 256, kSkipPauses, kPrintTo, kHelp, kVersion };

constexpr option kOptions[] = {
    {"no-intro", no_argument, nullptr, kNoIntro},       {"skip-pauses", no_argument, nullptr, kSkipPauses},
    {"print-to", required_argument, nullptr, kPrintTo}, {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},        {nullptr, 0, nullptr, 0},
};

// "+": options end at the first other argument; ":": a missing argument is told apart; -h is
// --help.
constexpr char kShortOptions[] = "+:h";

}   // namespace

CommandLine parse_command_line(int argc, char* const argv[]) {
    CommandLine line;
    Options& options = line.options;
    opterr = 0;   // the messages are ours
    optind = 0;   // a fresh scan, even after an earlier one
    for (int option; (option = getopt_long(argc, argv, kShortOptions, kOptions, nullptr)) != -1;) {
        switch (option) {
            case kNoIntro:
                options.intro = false;
                break;
            case kSkipPauses:
                options.skip_pauses = true;
                break;
            case kPrintTo:
                options.print_to = optarg;
                break;
            case 'h':
            case kHelp:
            case kVersion:
                if (options.action == Options::Action::Run)
                    options.action = option == kVersion ? Options::Action::Version : Options::Action::Help;
                break;
            case ':':
                line.error = std::string("manca il nome del file dopo ") + argv[optind - 1];
                return line;
            default:
                // A short option is named by its character; a long one (unknown, ambiguous or
                // given an argument it does not take) by its whole argument.
                line.error = optopt > 0 && optopt < kNoIntro
                                 ? std::string("opzione non valida: -") + static_cast<char>(optopt)
                                 : std::string("opzione non valida: ") + argv[optind - 1];
                return line;
        }
    }
    if (optind < argc) line.error = std::string("argomento inatteso: ") + argv[optind];
    return line;
}

// The calculations are listed one a line, numbered as their menu options: a calculation added to
// the menu's table (src/shell/calculations.h) gets its line here, and the count in words changes.
std::string_view help_text() {
    return "Uso: orvanto [--no-intro] [--skip-pauses] [--print-to FILE]\n"
           "     orvanto --help | -h | --version\n"
           "\n"
           "Programmi di ingegneria elettrica: quattro calcoli, scelti dal menu'.\n"
           "  1  linea con carico d'estremita': sezione, perdita e caduta di tensione\n"
           "  2  linea radiale a sezione non costante: corrente e sezione di ogni tratto\n"
           "  3  rifasamento a f.d.p. medio mensile 0.9: batterie di condensatori\n"
           "  4  impianto di forza motrice: potenza attiva e reattiva impegnata\n"
           "\n"
           "Opzioni:\n"
           "  --no-intro       parte dal menu', senza l'animazione iniziale\n"
           "  --skip-pauses    un tasto battuto chiude ogni pausa (descrizione, risultati,\n"
           "                   messaggi) e l'animazione iniziale, e resta per la domanda\n"
           "  --print-to FILE  aggiunge le stampe in fondo a FILE invece di mandarle alla\n"
           "                   stampante predefinita di CUPS\n"
           "  --help, -h       mostra questo aiuto\n"
           "  --version        mostra la versione\n"
           "\n"
           "Ambiente:\n"
           "  ORVANTO_GRAPHICS=braille|sixel|kitty\n"
           "                   come mostrare la grafica, se il terminale risponde male\n"
           "  XDG_STATE_HOME   una stampa che CUPS non ha accettato va salvata in\n"
           "                   ${XDG_STATE_HOME:-$HOME/.local/state}/orvanto\n";
}

std::string version_text() {
    return "orvanto " ORVANTO_VERSION "\n";
}

}   // namespace host::terminal
