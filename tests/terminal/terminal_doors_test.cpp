// The terminal host's doors that run without a terminal keep the doors' contract: the steady clock
// and the print file. Its key source and its screen need a terminal; the end-to-end tests hold
// them (the keys typed ahead of the end of input among them).

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/shared/steady_clock.h"
#include "host/terminal/printing/file_printer.h"
#include "machine/null_host.h"
#include "support/doors_suite.h"

namespace {

std::string fresh_paper() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanto-doors-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return pattern;
}

}   // namespace

namespace testing_support {

struct TerminalDoors {
    static constexpr bool kWaits = false;
    static constexpr bool kTakesKeys = false;
    static constexpr bool kShowsScreen = false;
    TerminalDoors() : paper(fresh_paper()), printer(paper) {}
    ~TerminalDoors() { std::filesystem::remove(paper); }
    TerminalDoors(const TerminalDoors&) = delete;
    TerminalDoors& operator=(const TerminalDoors&) = delete;
    machine::Host host() { return {clock, devices, devices, printer, devices}; }

    std::string paper;
    host::shared::SteadyClock clock;
    host::terminal::FilePrinter printer;
    machine::NullHost devices;   // the doors that need a terminal or a sound card
};

INSTANTIATE_TYPED_TEST_SUITE_P(Terminal, HostDoors, testing::Types<TerminalDoors>);

}   // namespace testing_support
