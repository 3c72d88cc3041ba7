#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/session.h"

namespace {

using testing_support::screen_text;
using testing_support::Session;

TEST(MainMenu, ShowsTheTitleBlockAndMenuAfterTheIntro) {
    Session s;
    s.line("5").line("n");
    s.run();
    const auto& menu = s.last_frame_with("OPZIONE SCELTA?");
    EXPECT_EQ(menu.video.mode(), machine::ScreenMode::Graphics);
    testing_support::expect_golden("main_menu.txt", screen_text(menu.video));
    EXPECT_EQ(menu.video.cursor_row(), 24);
    EXPECT_TRUE(menu.video.cursor_visible()) << "the prompt is waiting for a line";
}

TEST(MainMenu, FiveThenNShowsTheFarewellInBlinkingWhiteOnCyan) {
    Session s;
    s.line("5").line("n");
    const auto& end = s.run();
    EXPECT_TRUE(end.report_row.empty());
    EXPECT_FALSE(s.host().keys_exhausted());
    const auto& farewell = s.last_frame_with("SALVE");
    EXPECT_EQ(farewell.video.mode(), machine::ScreenMode::Text);
    EXPECT_EQ(testing_support::row_text(farewell.video, 12),
              "         *-----------SALVE DALLA orvanto-!!!!!!!!----------*");
    EXPECT_EQ(farewell.video.cell(12, 10).color, 0x80 | 0x30 | 0x0F);
    EXPECT_EQ(farewell.video.cell(12, 9).color, machine::kDefaultColor);
    EXPECT_EQ(farewell.video.cell(13, 1).color, machine::kDefaultColor);
    // The two beeps follow each other: one tone of twice the length.
    const auto& tones = s.host().tones();
    ASSERT_GE(tones.size(), 2u);
    const auto& first = tones[tones.size() - 2];
    const auto& second = tones.back();
    EXPECT_EQ(first.divisor, 1492);
    EXPECT_EQ(second.start, first.end);
    EXPECT_EQ(second.end.count - first.start.count, 288);
}

TEST(MainMenu, OnlyExactlyNEndsTheProgram) {
    for (const char* answer : {"N", "no", "n ", "", "s"}) {
        Session s;
        s.line("5").line(answer);
        s.run();
        EXPECT_TRUE(s.host().keys_exhausted()) << '"' << answer << '"';
        // Back at the menu: it was drawn twice.
        int menus = 0;
        for (const auto& frame : s.host().frames())
            if (screen_text(frame.video).find("OPZIONE SCELTA?\n") != std::string::npos) ++menus;
        EXPECT_GE(menus, 2) << '"' << answer << '"';
    }
    Session s;
    s.line("5").line("  n");
    s.run();
    EXPECT_FALSE(s.host().keys_exhausted());
}

TEST(MainMenu, ChoicesOtherThanOneToFiveRedrawTheMenu) {
    Session s;
    s.line("0").line("6").line("1.5").line("-1").line("abc").line("").line("5").line("n");
    s.run();
    EXPECT_FALSE(s.host().keys_exhausted());
    EXPECT_NE(screen_text(s.last_frame_with("SALVE").video).find("SALVE"), std::string::npos);
}

TEST(MainMenu, FiveThenEnterComesBackToTheMenu) {
    Session s;
    s.line("5").line("");
    s.run();
    const auto& question = s.last_frame_with("Vuoi continuare-(s/n)?");
    EXPECT_EQ(testing_support::row_text(question.video, 1), "Vuoi continuare-(s/n)?");
    EXPECT_TRUE(s.host().keys_exhausted());
}

TEST(MainMenu, TheMenuToneIsQueuedBeforeThePrompt) {
    Session s;
    s.line("5").line("n");
    s.run();
    const auto& tones = s.host().tones();
    const auto menu_tone =
        std::find_if(tones.begin(), tones.end(), [](const auto& t) { return t.divisor == 1193182 / 2500; });
    ASSERT_NE(menu_tone, tones.end());
    EXPECT_EQ(menu_tone->end.count - menu_tone->start.count, 32);
}

}   // namespace

namespace {

// The entry tone tells which calculation a menu answer ran: 1000 Hz times the option.
int calculation_run_by(const std::string& answer) {
    Session s;
    s.line(answer);
    s.run();
    for (const auto& tone : s.host().tones())
        for (int option = 1; option <= 4; ++option)
            if (tone.divisor == 1193182 / (1000 * option)) return option;
    return 0;
}

TEST(MainMenu, DispatchIsExactEqualityWithOneToFour) {
    struct Case {
        const char* answer;
        int option;
    };
    for (const Case c : {Case{"1", 1}, Case{"1.0", 1}, Case{"2,3", 2}, Case{" 3 ", 3}, Case{"4E0", 4},
                         Case{"1.5", 0}, Case{"0", 0}, Case{"abc", 0}, Case{"", 0}, Case{"&H2", 2}})
        EXPECT_EQ(calculation_run_by(c.answer), c.option) << '"' << c.answer << '"';
}

TEST(MainMenu, AfterACalculationTheMenuIsRedrawnFromAClearedScreenWithTheStateZeroed) {
    Session s;
    s.line("4").line("n").line("0");   // the motor calculation with no groups
    s.line("0").line("5").line("n");
    s.run();
    EXPECT_FALSE(s.host().keys_exhausted());
    const auto& frames = s.host().frames();
    // Every menu after the calculation is the plain menu, nothing left of the calculation.
    std::string plain_menu = testing_support::read_golden("main_menu.txt");
    plain_menu.replace(plain_menu.find("OPZIONE SCELTA? 5"), 17, "OPZIONE SCELTA?");
    int menus_after = 0;
    bool calculation_seen = false;
    for (const auto& frame : frames) {
        const std::string text = screen_text(frame.video);
        calculation_seen = calculation_seen || text.find("POTENZA IMPEGNATA=") != std::string::npos;
        if (calculation_seen && text.find("OPZIONE SCELTA?\n") != std::string::npos) {
            EXPECT_EQ(text, plain_menu);
            ++menus_after;
        }
    }
    EXPECT_EQ(menus_after, 2);
}

}   // namespace

namespace {

// A job that printed but that the printer cannot complete when the calculation returns is the
// printer's error there, before the menu: reported as a byte it could not take would be. A job with
// nothing printed is no job and cannot fail.
TEST(MainMenu, AJobThePrinterCannotCompleteIsItsErrorWhenTheCalculationReturns) {
    const struct {
        machine::PrinterStatus status;
        int code;
    } cases[] = {{{false, true, false}, 57}, {{true, false, false}, 27}, {{false, false, true}, 24}};
    for (const auto& c : cases) {
        Session printed;
        printed.host().fail_job_end(c.status);
        printed.choose("4", {"s", "1", "5.5,4,3"}).quit().run(false);
        EXPECT_EQ(printed.end().error_code, c.code);
        EXPECT_EQ(printed.end().report_row.rfind("Error " + std::to_string(c.code) + "  at pgm-ctr: 10", 0),
                  0u)
            << printed.end().report_row << ": in the menu's own block of locations";
        bool results_seen = false;
        for (const auto& frame : printed.host().frames()) {
            const std::string text = screen_text(frame.video);
            results_seen = results_seen || text.find("POTENZA IMPEGNATA=") != std::string::npos;
            EXPECT_FALSE(results_seen && text.find("OPZIONE SCELTA?") != std::string::npos)
                << "no menu after the calculation\n"
                << text;
        }
        EXPECT_TRUE(results_seen);
        EXPECT_NE(printed.printed().find("POTENZA IMPEGNATA="), std::string::npos);

        Session quiet;
        quiet.host().fail_job_end(c.status);
        quiet.choose("4", {"n", "1", "5.5,4,3"}).quit().run(false);
        EXPECT_EQ(quiet.end().error_code, 0);
        EXPECT_TRUE(quiet.end().report_row.empty());
    }
}

}   // namespace
