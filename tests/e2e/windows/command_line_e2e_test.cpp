// orvanto.exe's command line under Wine, without a console: the help in Italian and the version on
// standard output, a bad command line and a program not given a console refused with their exit
// statuses, as in the terminal edition.

#include <gtest/gtest.h>

#include <string>

#include "e2e/terminal_under_test.h"
#include "host/shared/command_line.h"

namespace {

// The exe's standard output, with its standard input from /dev/null.
std::string run_exe(const std::string& arguments, int* status) {
    return e2e::run_command(
        {"sh", "-c",
         "WINEPREFIX='" ORVANTO_WINE_PREFIX "' '" ORVANTO_PROGRAM "' '" ORVANTO_WINDOWS_PROGRAM "' " +
             arguments + " </dev/null 2>&1"},
        status, true);
}

TEST(WindowsCommandLine, HelpVersionAndRefusals) {
    int status = -1;
    EXPECT_EQ(run_exe("--help", &status), host::shared::help_text(host::shared::Edition::Windows));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run_exe("--version", &status), host::shared::version_text());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run_exe("--bogus", &status), "orvanto: opzione non valida: --bogus (vedi orvanto --help)\n");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(run_exe("--no-intro", &status),
              "orvanto: l'ingresso e l'uscita standard devono essere una console\n");
    EXPECT_EQ(status, 1);
}

}   // namespace
