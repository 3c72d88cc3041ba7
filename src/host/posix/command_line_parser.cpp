#include "host/posix/command_line_parser.h"

#include <getopt.h>

#include <string>

namespace host::posix {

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

shared::CommandLine parse_command_line(int argc, char* const argv[]) {
    shared::CommandLine line;
    shared::Options& options = line.options;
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
                if (options.action == shared::Options::Action::Run)
                    options.action =
                        option == kVersion ? shared::Options::Action::Version : shared::Options::Action::Help;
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

}   // namespace host::posix
