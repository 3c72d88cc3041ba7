// Pauses ended by a typed key: with the keys typed ahead, every fixed pause ends at once and the
// key is kept for the next question, so that the run shows the same screens, prints the same text
// and queues the same tones as with the fixed pauses, in far less time; a key during the intro
// brings the menu, as the menu is after the whole intro.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/session.h"

namespace {

using testing_support::screen_text;
using testing_support::Session;

constexpr shell::RunOptions kFromTheMenu{.intro = false, .skip_pauses = false};
constexpr shell::RunOptions kFromTheMenuSkipping{.intro = false, .skip_pauses = true};
constexpr shell::RunOptions kWithIntroSkipping{.intro = true, .skip_pauses = true};

bool same_video(const machine::VideoMemory& a, const machine::VideoMemory& b) {
    if (a.mode() != b.mode() || a.color() != b.color() || a.cursor_row() != b.cursor_row() ||
        a.cursor_column() != b.cursor_column() || a.cursor_visible() != b.cursor_visible() ||
        a.pen_x() != b.pen_x() || a.pen_y() != b.pen_y())
        return false;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            if (!(a.cell(row, column) == b.cell(row, column))) return false;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// A tone as heard: its pitch and how long it sounds, not when.
std::vector<std::pair<int, std::int64_t>> heard(const std::vector<machine::ScheduledTone>& tones) {
    std::vector<std::pair<int, std::int64_t>> result;
    for (const auto& tone : tones) result.emplace_back(tone.divisor, tone.end.count - tone.start.count);
    return result;
}

struct Calculation {
    const char* what;
    std::vector<std::string_view> keys;   // the menu choice and every answer, then the farewell
};

const Calculation kCalculations[] = {
    {"line end, printed, a refused voltage",
     {"1", "s", "1", "0.2,100,0.4,.75", "7,7", "0.2,100,0.38,.75", "5,4"}},
    {"radial line", {"2", "s", "1", "20,2,2", "2", "1", "3", "2000,.5", "1000,.5"}},
    {"power factor, the offer taken", {"3", "s", "2", "300,100,1.2", "300 100 .2", "1"}},
    {"power factor, the offer declined", {"3", "n", "2", "300,100,1.2", "300 100 .2", "2"}},
    {"motors, printed", {"4", "s", "2", "5.5,4,3", "11,2,7"}},
};

Session& typed(Session& s, const std::vector<std::string_view>& keys) {
    for (const std::string_view key : keys) s.line(key);
    return s.quit();
}

TEST(SkipPauses, AWholeCalculationShowsPrintsAndSoundsAsWithTheFixedPauses) {
    for (const Calculation& c : kCalculations) {
        SCOPED_TRACE(c.what);
        Session fixed;
        typed(fixed, c.keys).run(kFromTheMenu);
        Session skipping;
        typed(skipping, c.keys).run(kFromTheMenuSkipping);

        EXPECT_EQ(skipping.end().report_row, fixed.end().report_row);
        EXPECT_EQ(skipping.printed(), fixed.printed());
        EXPECT_EQ(skipping.host().print_jobs(), fixed.host().print_jobs());
        EXPECT_EQ(heard(skipping.host().tones()), heard(fixed.host().tones()));
        const auto& shown = skipping.host().frames();
        const auto& expected = fixed.host().frames();
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            ASSERT_TRUE(same_video(shown[i].video, expected[i].video))
                << "frame " << i << "\n"
                << screen_text(shown[i].video) << "\nexpected\n"
                << screen_text(expected[i].video);
        // What is left is the waiting for the tones, which no key shortens: the menu is back
        // within a second where the fixed pauses take a minute or more.
        const auto back_at_the_menu = [](Session& s) {
            return machine::whole_ticks(s.last_frame_with("FINE LAVORO").at);
        };
        EXPECT_LT(back_at_the_menu(skipping), 18);
        EXPECT_GT(back_at_the_menu(fixed), 30 * 18);
    }
}

// How long the screen of `frame` stayed: to the next screen, or to the end of the run.
std::int64_t shown_ticks(Session& s, const host::virtual_::Frame& frame) {
    const auto& frames = s.host().frames();
    if (&frame == &frames.back())
        return machine::whole_ticks(s.host().now()) - machine::whole_ticks(frame.at);
    return s.pause_ticks(frame);
}

// Each kind of fixed pause, with the next key already typed: shown, and left at once.
TEST(SkipPauses, EveryKindOfFixedPauseEndsAtOnceWithAKeyTyped) {
    struct Pause {
        const char* shown;   // the text of the screen that holds the pause
        std::vector<std::string_view> keys;
        std::int64_t tones_ticks;   // what is left then of the tones queued before it
    };
    const Pause pauses[] = {
        // A calculation's description, after the menu's tone and the calculation's own.
        {"IMPIANTO DI FORZA MOTRICE", {"4", "n", "0"}, 2},
        {"Accendi la stampante!", {"4", "s", "0"}, 0},
        {"POTENZA IMPEGNATA=", {"4", "n", "1", "5.5,4,3"}, 0},   // the results
        {"SE VUOI UN RIF. A 0.9 PREMI 1",
         {"3", "n", "2", "300,100,1.2", "300 100 .2", "2"},
         0},                               // the results, the offer declined
        {"SALVE DALLA orvanto", {}, 80},   // the farewell, with its two beeps
    };
    for (const Pause& p : pauses) {
        SCOPED_TRACE(p.shown);
        // One key more, typed during the farewell.
        Session fixed;
        typed(fixed, p.keys).line("x").run(kFromTheMenu);
        Session skipping;
        typed(skipping, p.keys).line("x").run(kFromTheMenuSkipping);
        EXPECT_GT(shown_ticks(fixed, fixed.last_frame_with(p.shown)), 18) << "a pause without the option";
        EXPECT_LE(shown_ticks(skipping, skipping.last_frame_with(p.shown)), p.tones_ticks);
    }
}

// A pause with no key typed lasts its whole time; a key that comes during it ends it. On the
// virtual host a scripted key arrives when the program waits for one: at the first pause.
TEST(SkipPauses, APauseWithoutAKeyLastsItsTime) {
    Session s;
    s.line("4").run(kFromTheMenuSkipping);   // then no more keys: the break comes at the question
    EXPECT_TRUE(s.host().keys_exhausted());
    // 20 seconds of description: the script had nothing more to type.
    EXPECT_EQ(s.pause_ticks(s.last_frame_with("IMPIANTO DI FORZA MOTRICE")), 364);
}

// A break pending during a pause is no key: the pause runs on as a fixed one, and the program ends
// at the next question, as it does without the option.
TEST(SkipPauses, APendingBreakDuringAPauseEndsTheProgramAsWithoutTheOption) {
    Session fixed;
    fixed.line("4").press_break().run(kFromTheMenu);
    Session skipping;
    skipping.line("4").press_break().run(kFromTheMenuSkipping);
    EXPECT_FALSE(skipping.host().keys_exhausted());
    EXPECT_EQ(skipping.end().report_row, "");
    EXPECT_EQ(skipping.host().now(), fixed.host().now());
    EXPECT_EQ(screen_text(skipping.host().frames().back().video),
              screen_text(fixed.host().frames().back().video));
    EXPECT_EQ(skipping.printed(), fixed.printed());
}

const host::virtual_::Frame* first_menu(Session& s) {
    for (const auto& frame : s.host().frames())
        if (screen_text(frame.video).find("OPZIONE SCELTA?") != std::string::npos) return &frame;
    return nullptr;
}

// A key during the intro ends it: the menu comes as after the whole intro, and the key typed is
// the menu's answer.
TEST(SkipPauses, AKeyDuringTheIntroBringsTheMenuWithTheKeyKept) {
    const std::vector<std::string_view> keys = {"4", "s", "2", "5.5,4,3", "11,2,7"};
    Session whole;
    typed(whole, keys).run(shell::RunOptions{.intro = true, .skip_pauses = false});
    Session cut;
    typed(cut, keys).run(kWithIntroSkipping);

    const host::virtual_::Frame* whole_menu = first_menu(whole);
    const host::virtual_::Frame* cut_menu = first_menu(cut);
    ASSERT_NE(whole_menu, nullptr);
    ASSERT_NE(cut_menu, nullptr);
    EXPECT_TRUE(same_video(cut_menu->video, whole_menu->video)) << screen_text(cut_menu->video);
    EXPECT_LT(machine::whole_ticks(cut_menu->at), 5) << "the intro ended at the key";

    // From the menu on, the same tones, with every intro tone stopped by the time the menu sounds.
    const auto from_menu = [](Session& s, machine::TickUnits menu_at) {
        std::vector<machine::ScheduledTone> after;
        for (const auto& tone : s.host().tones()) {
            if (tone.start >= menu_at)
                after.push_back(tone);
            else
                EXPECT_LE(tone.end, menu_at) << "an intro tone sounds on into the menu";
        }
        return after;
    };
    EXPECT_EQ(heard(from_menu(cut, cut_menu->at)), heard(from_menu(whole, whole_menu->at)));
    EXPECT_EQ(cut.printed(), whole.printed());
    EXPECT_EQ(cut.host().print_jobs(), 1u);
}

}   // namespace
