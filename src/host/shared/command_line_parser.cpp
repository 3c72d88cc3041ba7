#include "host/shared/command_line_parser.h"

#include <getopt.h>

#include <string>
#include <string_view>

namespace host::shared {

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
                // mingw-w64's parser reports an argument given to an option that takes none
                // ("--no-intro=1") this way too: only a missing argument comes without "=".
                if (std::string_view(argv[optind - 1]).find('=') != std::string_view::npos)
                    line.error = std::string("opzione non valida: ") + argv[optind - 1];
                else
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

}   // namespace host::shared
