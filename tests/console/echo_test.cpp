// The one way a calculation writes: a piece goes to the Console, and to the Printer only when
// printing is on; each step is written where the piece says, with the location of the place that
// added it.

#include "console/echo.h"

#include <gtest/gtest.h>

#include "console/run_error.h"
#include "support/session.h"

namespace {

using console::Echo;
using console::Lines;
using testing_support::Rig;
using testing_support::row_text;

Lines sample() {
    Lines piece;
    piece.value("A=", console::Single::exactly(1.5f), " %").end();
    piece.text("B").zone().number(console::Single::exactly(-2)).end();
    return piece;
}

TEST(Echo, EachWayWritesToItsChannels) {
    struct Case {
        const char* name;
        bool printing;
        void (Echo::*write)(const Lines&) const;
        bool on_screen;
        const char* printed;
    };
    const Case cases[] = {
        {"show, printing", true, &Echo::show, true, ""},
        {"show_and_print, printing", true, &Echo::show_and_print, true,
         "A= 1.5  %\r\n\r\nB             -2 \r\n"},
        {"show_and_print, not printing", false, &Echo::show_and_print, true, ""},
        {"print, printing", true, &Echo::print, false, "A= 1.5  %\r\n\r\nB             -2 \r\n"},
        {"print, not printing", false, &Echo::print, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        const Echo out(rig.io, c.printing);
        (out.*c.write)(sample());
        EXPECT_EQ(row_text(rig.machine.video, 1), c.on_screen ? "A= 1.5  %" : "");
        EXPECT_EQ(row_text(rig.machine.video, 3), c.on_screen ? "B             -2" : "");
        EXPECT_EQ(rig.host.printed(), c.printed);
    }
}

TEST(Echo, APrinterFailureFindsThePieceOnTheScreenAndIsLocatedWhereTheStepWasAdded) {
    Rig rig;
    rig.host.fail_printer_at(7, machine::PrinterStatus{.out_of_paper = true});
    const Echo out(rig.io, true);
    Lines piece;
    piece.line("first");
    const int second_line = __LINE__ + 1;
    piece.line("second");
    piece.line("third");
    try {
        out.show_and_print(piece);
        ADD_FAILURE() << "the printer failure was not raised";
    } catch (const console::RunError& error) {
        EXPECT_EQ(error.code, console::kOutOfPaper);
        // "first" and its line end went out; the failing byte is the first of "second".
        EXPECT_EQ(error.location, second_line);
    }
    EXPECT_EQ(rig.host.printed(), "first\r\n");
    EXPECT_EQ(row_text(rig.machine.video, 3), "third");
}

}   // namespace
