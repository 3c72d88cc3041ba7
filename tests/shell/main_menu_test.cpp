#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "shell/calculations.h"
#include "support/golden.h"
#include "support/session.h"

namespace {

using testing_support::exit_option;
using testing_support::screen_text;
using testing_support::Session;

TEST(MainMenu, ShowsTheTitleBlockAndMenuAfterTheIntro) {
    Session s;
    s.quit();
    s.run();
    const auto& menu = s.last_frame_with("OPZIONE SCELTA?");
    EXPECT_EQ(menu.video.mode(), machine::ScreenMode::Graphics);
    testing_support::expect_golden("main_menu.txt", screen_text(menu.video));
    EXPECT_EQ(menu.video.cursor_row(), 24);
    EXPECT_TRUE(menu.video.cursor_visible()) << "the prompt is waiting for a line";
}

TEST(MainMenu, ExitThenNShowsTheFarewellInBlinkingWhiteOnCyan) {
    Session s;
    s.quit();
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
        s.line(exit_option()).line(answer);
        s.run();
        EXPECT_TRUE(s.host().keys_exhausted()) << '"' << answer << '"';
        // Back at the menu: it was drawn twice.
        int menus = 0;
        for (const auto& frame : s.host().frames())
            if (screen_text(frame.video).find("OPZIONE SCELTA?\n") != std::string::npos) ++menus;
        EXPECT_GE(menus, 2) << '"' << answer << '"';
    }
    Session s;
    s.line(exit_option()).line("  n");
    s.run();
    EXPECT_FALSE(s.host().keys_exhausted());
}

TEST(MainMenu, ChoicesThatAreNoOptionRedrawTheMenu) {
    Session s;
    s.line("0").line(std::to_string(shell::kExitOption + 1)).line("1.5").line("-1").line("abc").line("");
    s.quit();
    s.run();
    EXPECT_FALSE(s.host().keys_exhausted());
    EXPECT_NE(screen_text(s.last_frame_with("SALVE").video).find("SALVE"), std::string::npos);
}

TEST(MainMenu, ExitThenEnterComesBackToTheMenu) {
    Session s;
    s.line(exit_option()).line("");
    s.run();
    const auto& question = s.last_frame_with("Vuoi continuare-(s/n)?");
    EXPECT_EQ(testing_support::row_text(question.video, 1), "Vuoi continuare-(s/n)?");
    EXPECT_TRUE(s.host().keys_exhausted());
}

TEST(MainMenu, TheMenuToneIsQueuedBeforeThePrompt) {
    Session s;
    s.quit();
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
        for (int option = 1; option <= static_cast<int>(shell::kCalculationCount); ++option)
            if (tone.divisor == 1193182 / (1000 * option)) return option;
    return 0;
}

TEST(MainMenu, DispatchIsExactEqualityWithACalculationsOption) {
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
    s.line("0").quit();
    s.run();
    EXPECT_FALSE(s.host().keys_exhausted());
    const auto& frames = s.host().frames();
    // Every menu after the calculation is the plain menu, nothing left of the calculation.
    std::string plain_menu = testing_support::read_golden("main_menu.txt");
    const std::string answered = "OPZIONE SCELTA? " + exit_option();
    const std::size_t answer = plain_menu.find(answered);
    ASSERT_NE(answer, std::string::npos) << "the golden menu shows no \"" << answered << "\"";
    plain_menu.replace(answer, answered.size(), "OPZIONE SCELTA?");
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

// The menu's top as the golden menu shows it, from the title block's first row to the heading's
// underline: what must stay on the screen while the menu waits for a choice.
std::string title_and_heading() {
    const std::string menu = testing_support::read_golden("main_menu.txt");
    const std::size_t first = menu.find_first_not_of('\n');
    const std::size_t underline = menu.find("====");
    if (first == std::string::npos || underline == std::string::npos) return "";
    return menu.substr(first, menu.find('\n', underline) + 1 - first);
}

// How a screen that shows a menu with these option texts, waiting for a choice, falls short: empty
// when the title block, the heading and every option are on it.
std::string shortfall(const std::string& screen, std::span<const std::string_view> option_texts) {
    const std::string top = title_and_heading();
    if (top.empty()) return "the golden menu has no title block";
    std::size_t at = screen.find(top);
    if (at == std::string::npos) return "the title block is no longer on the screen";
    // Each option's row, in order below the heading: its text, dashes, its number.
    auto option_row = [&](std::string_view text, std::size_t option) -> std::string {
        at = screen.find(text, at);
        if (at == std::string::npos) return "no row \"" + std::string(text) + "\" below the heading";
        const std::string row = screen.substr(at, screen.find('\n', at) - at);
        const std::string number = std::to_string(option);
        if (!row.ends_with("-" + number)) return "\"" + row + "\" does not end with option " + number;
        return "";
    };
    for (std::size_t i = 0; i < option_texts.size(); ++i)
        if (std::string why = option_row(option_texts[i], i + 1); !why.empty()) return why;
    return option_row("FINE LAVORO", option_texts.size() + 1);
}

// The screen of a menu with `option_texts`, drawn as the main menu draws its own, as it waits for the
// Enter of a choice typed at its prompt.
std::string menu_with(std::span<const std::string_view> option_texts) {
    testing_support::Rig rig;
    rig.line("1");
    rig.io.set_screen_mode(2);
    rig.io.clear_screen();
    shell::show_menu(rig.io, option_texts);
    rig.io.console.ask_number("OPZIONE SCELTA");
    const auto& frames = rig.host.frames();
    return frames.empty() ? "" : screen_text(frames.back().video);
}

// The menu has room for this many calculations: each takes two of the 24 rows that scroll, and only
// the three blank rows above the title block may scroll off.
constexpr std::size_t kRoomForCalculations = 5;

TEST(MainMenu, TheTableOfCalculationsFitsTheScreenWithItsTitleBlock) {
    Session s;
    s.quit();
    s.run();
    const std::string menu = screen_text(s.last_frame_with("OPZIONE SCELTA?").video);
    EXPECT_EQ(shortfall(menu, shell::kOptionTexts), "")
        << "the menu has room for " << kRoomForCalculations << " calculations, the table has "
        << shell::kCalculationCount << ":\n"
        << menu;
}

TEST(MainMenu, KeepsItsTitleBlockOnScreenForAsManyCalculationsAsItHasRoomFor) {
    // Shorter and longer menus than the table's, from its own texts over again.
    for (std::size_t count = 1; count <= kRoomForCalculations + 1; ++count) {
        std::vector<std::string_view> texts;
        for (std::size_t i = 0; i < count; ++i)
            texts.push_back(shell::kOptionTexts[i % shell::kCalculationCount]);
        const std::string menu = menu_with(texts);
        if (count <= kRoomForCalculations)
            EXPECT_EQ(shortfall(menu, texts), "") << count << " calculations:\n" << menu;
        else
            EXPECT_EQ(shortfall(menu, texts), "the title block is no longer on the screen")
                << count << " calculations:\n"
                << menu;
    }
}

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
