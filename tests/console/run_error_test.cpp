// How a failure ends the run: the checked arithmetic, the printer's statuses, the report row, and
// the break request, which ends without a report.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "console/arith.h"
#include "console/error_report.h"
#include "shell/calculations.h"
#include "support/run_failure.h"
#include "support/session.h"

namespace {

using console::Real;
using console::RunError;
using testing_support::error_of;
using testing_support::Rig;
using testing_support::row_text;

// error_of gives the code of the RunError a step raised, or 0 when it raised none, so the rows
// with code 0 are steps that must succeed.
TEST(CheckedArithmetic, FailuresAndTheirNumbers) {
    const Real nan = Real(std::numeric_limits<double>::quiet_NaN());
    struct Case {
        const char* name;
        std::function<void()> step;
        int code;
    };
    // Several rows sit at the edge of a range: 32767.5 rounds to the even 32768, one past the
    // largest whole number, while -32768 still fits. 0 / 0 counts as a division by zero (11), not
    // as an undefined value (5), and 1E-50 is too small for a single but is no error.
    const Case cases[] = {
        {"1 / 0", [] { console::quotient(1, 0); }, 11},
        {"0 / 0", [] { console::quotient(0, 0); }, 11},
        {"-1 ^ 0.5", [] { console::power(-1, 0.5); }, 5},
        {"-8 ^ 0.3", [] { console::power(-8, 0.3); }, 5},
        {"0 ^ -1", [] { console::power(0, -1); }, 11},
        {"store 1E39", [] { console::single(1e39); }, 6},
        {"store -1E39", [] { console::single(-1e39); }, 6},
        {"store undefined", [nan] { console::single(nan); }, 5},
        {"whole 32767.5", [] { console::whole(32767.5); }, 6},
        {"whole -32769", [] { console::whole(-32769); }, 6},
        {"store 1E-50", [] { console::single(1e-50); }, 0},
        {"whole -32768", [] { console::whole(-32768); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.step), c.code) << c.name;
}

TEST(CheckedArithmetic, PowersAndWholeNumbers) {
    EXPECT_EQ(console::power(-3, 2), 9);
    EXPECT_EQ(console::power(-2, 3), -8);
    EXPECT_EQ(console::power(0, 0), 1);
    EXPECT_EQ(console::power(0, 2.5), 0);
    EXPECT_EQ(console::power(9, 0.5), 3);
    EXPECT_EQ(console::power(2, -2), 0.25);
    // 1.1 has no exact binary form, so its square is rounded. EXPECT_EQ allows no difference, and
    // a power that ended even one unit away from x * x would fail.
    const Real x = 1.1;
    EXPECT_EQ(console::power(x, 2), x * x) << "a square is the value times itself";
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. Adding 0.5 and cutting
    // off would give 3 for the first.
    EXPECT_EQ(console::whole(2.5), 2);
    EXPECT_EQ(console::whole(3.5), 4);
    EXPECT_EQ(console::whole(-2.5), -2);
    EXPECT_EQ(console::whole(2.6), 3);
    EXPECT_EQ(console::single(0.1).value(), 0.1f);
}

TEST(PrinterFailures, EachStatusHasItsErrorTestedInOrder) {
    struct Case {
        machine::PrinterStatus status;
        int code;
    };
    // The flags are tested from left to right and the first one set decides: all three together
    // give 27, and without the first the second gives 57 even though the third is set.
    const Case cases[] = {
        {{true, false, false}, 27}, {{false, true, false}, 57}, {{false, false, true}, 24},
        {{true, true, true}, 27},   {{false, true, true}, 57},
    };
    for (const Case& c : cases) {
        Rig rig;
        // The position counts bytes from 0, so abc at positions 0 to 2 goes out and d at position
        // 3 fails.
        rig.host.fail_printer_at(3, c.status);
        EXPECT_EQ(error_of([&] { rig.io.printer.print_text("abc"); }), 0);
        EXPECT_EQ(error_of([&] { rig.io.printer.print_text("d"); }), c.code);
        EXPECT_EQ(rig.host.printed(), "abc");
    }
    Rig rig;
    rig.host.fail_printer_at(0, {true, false, false});
    EXPECT_EQ(error_of([&] { rig.io.printer.new_line(); }), 27) << "a line end is bytes too";
}

TEST(PrintNumber, AnInfiniteValueIsError6) {
    Rig rig;
    // Single::exactly takes the infinity without raising, so the check under test is the one made
    // when the number is printed.
    const auto infinite = console::Single::exactly(std::numeric_limits<float>::infinity());
    EXPECT_EQ(error_of([&] { rig.io.console.print_number(infinite); }), 6);
    EXPECT_EQ(error_of([&] { rig.io.printer.print_number(infinite); }), 6);
}

TEST(ReportError, WritesTheRowOnAFreshLineThenRunsTheEndSequence) {
    Rig rig;
    rig.io.set_screen_mode(2);
    // The half line leaves the cursor in the middle of row 1, which puts the report on row 2. The
    // beep is started before the failure so that the end sequence has a sound to wait for.
    rig.io.console.print_text("half a line");
    rig.io.beep();
    try {
        console::report_error(rig.io, RunError{11, 1234});
        ADD_FAILURE() << "report_error returned";
    } catch (const console::ProgramEnd& end) {
        EXPECT_EQ(end.report_row, "Error 11  at pgm-ctr: 1234 ");
        EXPECT_EQ(end.error_code, 11);
    }
    // The report was shown on row 2 in graphics mode; the end sequence waited for the beep, then
    // went back to the text mode of the start, which blanks the screen.
    const auto& frame = rig.host.frames().back();
    // The live screen is already blank here, so the report is looked for in the last recorded
    // frame. row_text drops the trailing blank that report_row keeps.
    EXPECT_EQ(row_text(frame.video, 2), "Error 11  at pgm-ctr: 1234");
    EXPECT_EQ(rig.machine.now(), machine::TickUnits{144});
    EXPECT_EQ(rig.machine.video.mode(), machine::ScreenMode::Text);
}

TEST(ReportError, ARunErrorAtTheMenuEndsTheProgramWithItsLocation) {
    testing_support::Session s;
    // 1E39 is a readable number but too large to store as a single, so the run fails at the menu's
    // own question. The answers from quit() are there to stay unread.
    s.line("1E39").quit();
    const auto& end = s.run();
    // A match from position 0 can lie only at the front, so this tests the start of the row and
    // leaves the rest of the location open.
    EXPECT_EQ(end.report_row.rfind("Error 6  at pgm-ctr: 1", 0), 0u) << end.report_row;
    const auto& last = s.host().frames().back();
    EXPECT_NE(testing_support::screen_text(last.video).find("OPZIONE SCELTA? 1E39\n"), std::string::npos);
    EXPECT_EQ(testing_support::row_text(last.video, 24), end.report_row.substr(0, end.report_row.size() - 1));
    EXPECT_EQ(testing_support::screen_text(last.video).find("SALVE"), std::string::npos);
    EXPECT_FALSE(s.host().keys_exhausted()) << "nothing after the failing step asked for a key";
}

TEST(BreakRequest, EndsWithoutAMessageWhenPrintingStartsOnEitherChannel) {
    for (const bool on_printer : {false, true}) {
        Rig rig;
        rig.machine.keyboard.push({machine::KeyCode::Printable, 'x'});
        rig.machine.keyboard.request_break();
        try {
            if (on_printer)
                rig.io.printer.print_text("a");
            else
                rig.io.console.print_text("a");
            ADD_FAILURE() << "the break request was not honoured";
        } catch (const console::ProgramEnd& end) {
            EXPECT_TRUE(end.report_row.empty());
        }
        EXPECT_FALSE(rig.machine.keyboard.has_key()) << "pending keys are discarded";
        EXPECT_TRUE(rig.host.printed().empty());
        EXPECT_EQ(row_text(rig.machine.video, 1), "");
    }
}

// A printer that fails once the end is requested (the host gave up waiting for it because of the
// request) is the break's: the program ends without a report. Without the request it is error 57.
TEST(BreakRequest, APrinterFailingWhenTheEndIsRequestedEndsWithoutAReport) {
    for (const bool end_requested : {false, true}) {
        SCOPED_TRACE(end_requested ? "end requested" : "no request");
        Rig rig;
        rig.io.printer.print_text("a");
        // This status is error 57 when nothing else is pending. The request is made after the
        // print, so it is end_print_job that meets both the failure and the request, and the
        // request must win.
        rig.host.fail_job_end({false, true, false});
        if (end_requested) rig.machine.keyboard.request_end();
        try {
            rig.io.end_print_job();
            ADD_FAILURE() << "the job's failure was not reported";
        } catch (const console::ProgramEnd& end) {
            EXPECT_TRUE(end_requested);
            EXPECT_TRUE(end.report_row.empty());
        } catch (const RunError& error) {
            EXPECT_FALSE(end_requested);
            EXPECT_EQ(error.code, console::kDeviceIoError);
        }
    }
}

TEST(BreakRequest, IsNotLookedAtByNextZoneOrNewLine) {
    Rig rig;
    rig.machine.keyboard.request_break();
    rig.io.console.next_zone();
    rig.io.console.new_line();
    // If one of these three calls acted on the pending break, it would throw ProgramEnd and the
    // test would fail.
    rig.io.delay_seconds(1);
    EXPECT_EQ(rig.machine.video.cursor_row(), 2);
}

// A break waits for the next print or input; a second one while it is pending, or the host's
// request to end, ends the program at once, in whatever wait it is, with the tones cut short.
TEST(BreakRequest, ASecondBreakEndsTheProgramAtOnceWhereverItWaits) {
    struct Wait {
        const char* what;
        std::function<void(console::Io&)> step;
    };
    const Wait waits[] = {
        {"a pause", [](console::Io& io) { io.delay_seconds(30); }},
        {"tones waiting for room",
         [](console::Io& io) {
             for (int i = 0; i < 40; ++i) io.tone(800, 100);
         }},
        {"beeps waiting for room",
         [](console::Io& io) {
             for (int i = 0; i < 40; ++i) io.beep();
         }},
    };
    enum class Request { None, OneBreak, TwoBreaks, HostEnd };
    const char* const names[] = {"no break", "one break", "two breaks", "the host's request"};
    for (const Wait& wait : waits) {
        // Set by the run without a request and then compared with the run with one break, so
        // Request::None must stay first in the list.
        machine::TickUnits full_wait;
        for (const Request request :
             {Request::None, Request::OneBreak, Request::TwoBreaks, Request::HostEnd}) {
            const std::string what = std::string(wait.what) + ", " + names[static_cast<int>(request)];
            Rig rig;
            // A tone is already sounding when the wait starts, and it is the front entry of
            // tones(), so the test can see it cut.
            rig.io.tone(2000, 1000);
            if (request == Request::OneBreak || request == Request::TwoBreaks)
                rig.machine.keyboard.request_break();
            if (request == Request::TwoBreaks) rig.machine.keyboard.request_break();
            if (request == Request::HostEnd) rig.machine.keyboard.request_end();
            if (request == Request::None || request == Request::OneBreak) {
                wait.step(rig.io);
                if (request == Request::None) full_wait = rig.machine.now();
                EXPECT_GT(rig.machine.now(), machine::TickUnits{0}) << what;
                EXPECT_EQ(rig.machine.now(), full_wait) << what << ": a single break does not shorten it";
                continue;
            }
            try {
                wait.step(rig.io);
                ADD_FAILURE() << what << ": the program did not end";
            } catch (const console::ProgramEnd& end) {
                EXPECT_TRUE(end.report_row.empty());
                EXPECT_EQ(end.error_code, 0);
            }
            // The clock has not moved from 0, so the program ended before any of the wait passed.
            // The tone is cut at that same moment, which makes its end 0 too.
            EXPECT_EQ(rig.machine.now(), machine::TickUnits{0}) << what;
            EXPECT_EQ(rig.host.tones().front().end, machine::TickUnits{0})
                << what << ": the sounding tone is cut";
            EXPECT_EQ(rig.machine.video.mode(), machine::ScreenMode::Text);
        }
    }
}

TEST(BreakRequest, AtTheMenuPromptEndsTheProgramThroughTheEndSequence) {
    testing_support::Session s;
    // The first answer brings the menu back, so the break is met at the second prompt, before the
    // answers of quit() are read.
    s.line(std::to_string(shell::kExitOption + 1)).press_break().quit();   // no option: the menu again
    const auto& end = s.run();
    EXPECT_TRUE(end.report_row.empty());
    EXPECT_FALSE(s.host().keys_exhausted());
    EXPECT_EQ(s.machine().video.mode(), machine::ScreenMode::Text);
    EXPECT_FALSE(s.ever_showed("SALVE"));
}

}   // namespace
