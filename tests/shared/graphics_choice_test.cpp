// Which graphics a terminal gets: the override, the answers and the cell size.

#include "host/shared/graphics_choice.h"

#include <gtest/gtest.h>

namespace {

using host::shared::behind_multiplexer;
using host::shared::CellSize;
using host::shared::choose_graphics;
using host::shared::Graphics;
using host::shared::graphics_queries;
using host::shared::GraphicsChoice;
using host::shared::kCellSizeQueries;
using host::shared::kGraphicsQueries;
using host::shared::SixelBands;
using host::shared::TerminalAnswers;
using host::shared::window_cell;
using host::shared::WindowSize;

// Terminal replies, override strings and window sizes are built by hand and run through the
// start-up decision between braille, sixel and kitty graphics. The functions tested follow one
// another at start-up: the queries to send are picked from the override and the window size, a
// second check uses the first answers to decide on the kitty query, and the choice weighs
// override, answers and cell size together. Most rules are held as tables of input and expected
// result. The tests share no state, so a row can be added without touching another test.
TEST(GraphicsChoice, OverrideAnswersAndCellSizeDecide) {
    const TerminalAnswers none;
    const TerminalAnswers multiplexer{true, false, false, std::nullopt};
    const TerminalAnswers vt340{true, true, false, std::nullopt};
    const TerminalAnswers vt340_reporting{true, true, false, CellSize{9, 18}};
    // The name at the end matters: with it the automatic choice is kitty graphics with edits,
    // while kitty_only below gives the same answers without a name and gets whole frames.
    const TerminalAnswers kitty{true, false, true, CellSize{10, 21}, 0, "kitty(0.26.5)"};
    // Answers the kitty query, applies no edits of a frame: sixel, or whole images without it; it
    // paints a sixel image's last band whole.
    const TerminalAnswers konsole{true, true, true, CellSize{8, 17}, 0, "Konsole 22.12.3", 62};
    const TerminalAnswers kitty_only{true, false, true, CellSize{10, 21}};
    const TerminalAnswers both{true, true, true, std::nullopt, 0, "kitty(0.26.5)"};
    // A cell of 4000x8000 is refused, not cut down to a usable size: with no window size to use
    // instead, the sixel answer counts for nothing and the result is braille.
    const TerminalAnswers huge_cell{true, true, false, CellSize{4000, 8000}};
    const std::optional<CellSize> window = CellSize{8, 16};
    struct Case {
        // Null stands for an override that is not set. The empty string has a row of its own and,
        // like an unknown word, leaves the decision to the answers.
        const char* override;
        TerminalAnswers answers;
        std::optional<CellSize> window;
        // An empty pair of braces is the default choice, braille. The comparison takes in the
        // whole struct, so a braille row also requires the default cell, even when a window size
        // was given.
        GraphicsChoice expected;
    };
    // Kitty graphics win over sixel when both are answered, and the window's cell wins over the
    // reported one: vt340_reporting says 9x18, but with a window of 8x16 it gets 8x16. A valid
    // override needs no supporting answer, so "sixel" with no answers is still sixel. Names are
    // matched by case, which is why "Sixel" falls through to the answers.
    const Case cases[] = {
        {nullptr, none, window, {}},
        {nullptr, multiplexer, window, {}},
        {nullptr, vt340, window, {Graphics::Sixel, {8, 16}}},
        {nullptr, vt340, std::nullopt, {}},   // no size: braille
        {nullptr, vt340_reporting, std::nullopt, {Graphics::Sixel, {9, 18}}},
        {nullptr, vt340_reporting, window, {Graphics::Sixel, {8, 16}}},   // the window's size first
        {nullptr, kitty, std::nullopt, {Graphics::Kitty, {10, 21}}},
        {nullptr, both, window, {Graphics::Kitty, {8, 16}}},
        {nullptr,
         konsole,
         std::nullopt,
         {.graphics = Graphics::Sixel, .cell = {8, 17}, .sixel_bands = SixelBands::PaintedWhole}},
        {nullptr,
         kitty_only,
         std::nullopt,
         {.graphics = Graphics::Kitty, .cell = {10, 21}, .whole_frames = true}},
        {"kitty", konsole, std::nullopt, {Graphics::Kitty, {8, 17}}},   // forced: edits, as kitty has them
        {nullptr, huge_cell, std::nullopt, {}},
        {"braille", vt340, window, {}},
        {"braille", kitty, std::nullopt, {}},
        {"sixel", none, window, {Graphics::Sixel, {8, 16}}},
        {"sixel", kitty, std::nullopt, {Graphics::Sixel, {10, 21}}},
        {"sixel",
         konsole,
         window,
         {.graphics = Graphics::Sixel, .cell = {8, 16}, .sixel_bands = SixelBands::PaintedWhole}},
        {"kitty", vt340, window, {Graphics::Kitty, {8, 16}}},
        {"kitty", none, std::nullopt, {Graphics::Kitty, {8, 16}}},   // the common cell
        {"Sixel", vt340, window, {Graphics::Sixel, {8, 16}}},        // not a name: the answers decide
        {"", none, window, {}},
        {"pixels", kitty, window, {Graphics::Kitty, {8, 16}}},
    };
    for (const Case& c : cases) {
        const GraphicsChoice got = choose_graphics(c.override, c.answers, c.window);
        // The message names only the graphics and the cell. A row that fails with both of these
        // right differs in another field, such as whole_frames or sixel_bands.
        EXPECT_EQ(got, c.expected) << (c.override ? c.override : "(unset)") << " got "
                                   << static_cast<int>(got.graphics) << " " << got.cell.width << "x"
                                   << got.cell.height;
    }
}

TEST(GraphicsChoice, ASixelTerminalThatKnowsMode8452HasTheLastRowDrawnAtTheCursor) {
    using host::shared::CursorRight;
    const std::optional<CellSize> window = CellSize{8, 16};
    struct Case {
        int reported;   // the state of mode 8452 the terminal reported, 0: not known
        CursorRight expected;
    };
    // States 1 and 3 both mean the mode is set, so the cursor already stays to the right. State 2
    // is reset but can be changed, hence Off. State 4 is reset for good and comes to the same as a
    // terminal that does not know the mode.
    const Case cases[] = {
        {0, CursorRight::Unavailable}, {1, CursorRight::On},          {2, CursorRight::Off},
        {3, CursorRight::On},          {4, CursorRight::Unavailable},
    };
    for (const Case& c : cases) {
        TerminalAnswers vt340{true, true, false, std::nullopt};
        vt340.cursor_right_mode = c.reported;
        EXPECT_EQ(choose_graphics(nullptr, vt340, window),
                  (GraphicsChoice{Graphics::Sixel, {8, 16}, c.expected}))
            << c.reported;
        // Forcing sixel must not lose what the terminal said about the mode, so the same state is
        // expected with the override as without it.
        EXPECT_EQ(choose_graphics("sixel", vt340, window).cursor_right, c.expected) << c.reported;
        // The copy keeps the reported mode. The expected choice leaves cursor_right at its
        // default, so the comparison fails if the mode leaks into a kitty choice.
        TerminalAnswers kitty = vt340;
        kitty.kitty_graphics = true;
        kitty.version = "kitty(0.26.5)";
        EXPECT_EQ(choose_graphics(nullptr, kitty, window), (GraphicsChoice{Graphics::Kitty, {8, 16}}))
            << "kitty graphics need no mode: " << c.reported;
    }
}

TEST(GraphicsChoice, XtermThatKnowsMode8452AndKonsoleDrawSixelBandsTheirOwnWay) {
    using host::shared::CursorRight;
    const std::optional<CellSize> window = CellSize{8, 16};
    struct Case {
        const char* version;
        int reported;   // the state of mode 8452, 0: not known
        CursorRight cursor_right;
        SixelBands bands;
    };
    // Neither the name nor the mode is enough for LastRowOneByOne: XTerm(330) has the name but no
    // known mode, foot has mode state 2 but another name, and both get Common. Konsole gets
    // PaintedWhole by its name, with no mode reported.
    const Case cases[] = {
        {"XTerm(379)", 2, CursorRight::Off, SixelBands::LastRowOneByOne},
        {"XTerm(379)", 1, CursorRight::On, SixelBands::LastRowOneByOne},   // sixelScrollsRight set
        {"XTerm(330)", 0, CursorRight::Unavailable, SixelBands::Common},   // from the corner
        {"Konsole 22.12.3", 0, CursorRight::Unavailable, SixelBands::PaintedWhole},
        {"foot(1.13.1)", 2, CursorRight::Off, SixelBands::Common},
        {"", 2, CursorRight::Off, SixelBands::Common},
    };
    for (const Case& c : cases) {
        TerminalAnswers terminal{true, true, false, std::nullopt};
        terminal.cursor_right_mode = c.reported;
        terminal.version = c.version;
        // The cast gives both elements the type const char*. A bare nullptr beside a string
        // literal would leave the braced list without one common type, and the loop would not
        // compile.
        for (const char* override : {static_cast<const char*>(nullptr), "sixel"}) {
            const GraphicsChoice got = choose_graphics(override, terminal, window);
            EXPECT_EQ(got.cursor_right, c.cursor_right) << c.version << " " << c.reported;
            EXPECT_EQ(got.sixel_bands, c.bands) << c.version << " " << c.reported;
        }
    }
}

TEST(GraphicsChoice, TheWindowSizeGivesTheCellWhenItHasPixels) {
    struct Case {
        // The four values are columns, rows, width and height in pixels, in that order.
        WindowSize window;
        std::optional<CellSize> expected;
    };
    // The cell is the whole-number quotient: 1005 / 100 gives 10 and 632 / 30 gives 21, the
    // remainder being dropped. A quotient of 0, as in 40 / 80, is no size, and neither is a window
    // of zero columns and rows, which could not be divided by. The last row works out at 200x200
    // and is refused as too large.
    const Case cases[] = {
        {{80, 25, 640, 400}, CellSize{8, 16}},
        {{100, 30, 1005, 632}, CellSize{10, 21}},   // a border's pixels left over
        {{80, 25, 0, 0}, std::nullopt},             // a terminal that does not fill them in
        {{0, 0, 640, 400}, std::nullopt},
        {{80, 25, 40, 20}, std::nullopt},   // less than a pixel a cell
        {{80, 25, 80 * 200, 25 * 200}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_cell(c.window), c.expected) << c.window.width_px << "x" << c.window.height_px;
}

TEST(GraphicsChoice, TheTerminalIsAskedOnlyWhatTheOverrideLeavesOpen) {
    // A known window size does not shorten the questions while the graphics are still open. It
    // does once they are settled: "sixel" with a size asks nothing, and "kitty" without one asks
    // only for the cell size.
    EXPECT_EQ(graphics_queries(nullptr, CellSize{8, 16}, false), kGraphicsQueries);
    EXPECT_EQ(graphics_queries("nonsense", std::nullopt, false), kGraphicsQueries);
    EXPECT_EQ(graphics_queries("braille", std::nullopt, false), "");
    EXPECT_EQ(graphics_queries("sixel", CellSize{8, 16}, false), "");
    EXPECT_EQ(graphics_queries("kitty", std::nullopt, false), kCellSizeQueries);
}

TEST(GraphicsChoice, AMultiplexerIsNotSentTheKittyQuery) {
    struct Case {
        const char* tmux;
        const char* term;
        bool multiplexer;
    };
    // Either sign is enough: a TMUX value that is not empty, even when TERM looks like a plain
    // xterm, or a TERM that starts with tmux or screen. Both pointers may be null, as they are
    // when the variables are not set.
    const Case cases[] = {
        {"/tmp/tmux-0/default,123,0", "xterm-256color", true},
        {nullptr, "tmux-256color", true},
        {nullptr, "screen.xterm-256color", true},
        {"", "xterm", false},
        {nullptr, "xterm-kitty", false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(behind_multiplexer(c.tmux, c.term), c.multiplexer) << (c.term ? c.term : "no TERM");
    // Behind a multiplexer the full set of questions shrinks to the cell size, though no override
    // was given; "braille" still asks nothing at all.
    EXPECT_EQ(graphics_queries(nullptr, std::nullopt, true), kCellSizeQueries);
    EXPECT_EQ(graphics_queries("braille", std::nullopt, true), "");
    EXPECT_FALSE(host::shared::asks_kitty_query(nullptr, true, {1, false, false, {}, 0, "", 62}));
}

TEST(GraphicsChoice, TheKittyQueryGoesOnlyToATerminalThatWillNotShowItAsText) {
    using host::shared::asks_kitty_query;
    struct Case {
        const char* terminal;
        TerminalAnswers first;
        bool asked;
    };
    // The last number is the terminal's class, the first parameter of its device attributes. A
    // name is enough to be asked, even with class 1. Without a name the class counts: 65 is asked,
    // 1 and 6 are not. A terminal that answered nothing is not asked.
    const Case cases[] = {
        {"rxvt-unicode", {1, false, false, {}, 2, "", 1}, false},
        {"st, alacritty", {1, false, false, {}, 0, "", 6}, false},
        {"no answer", {}, false},
        {"kitty", {1, false, false, {}, 0, "kitty(0.26.5)", 62}, true},
        {"Konsole", {1, true, false, CellSize{8, 17}, 0, "Konsole 22.12.3", 62}, true},
        {"GNOME Terminal", {1, false, false, {}, 4, "", 65}, true},
        {"xterm as a VT340", {1, true, false, {}, 2, "XTerm(379)", 63}, true},
        {"a VT100 that gives its name", {1, false, false, {}, 0, "Some(1.0)", 1}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(asks_kitty_query(nullptr, false, c.first), c.asked) << c.terminal;
    const TerminalAnswers kitty{1, false, false, {}, 0, "kitty(0.26.5)", 62};
    EXPECT_FALSE(asks_kitty_query("sixel", false, kitty)) << "the override settles it";
    EXPECT_TRUE(asks_kitty_query("nonsense", false, kitty));
}

TEST(GraphicsChoice, KittyForcedInTmuxGoesThroughToTheTerminalOutside) {
    const TerminalAnswers tmux{1, false, false, {}, 0, "", 84};
    // Passing through tmux takes both the forced "kitty" and the last argument, which says that
    // tmux is there. These answers claim neither sixel nor kitty graphics, so without the override
    // the same terminal gets braille.
    EXPECT_TRUE(choose_graphics("kitty", tmux, CellSize{8, 16}, true).through_tmux);
    EXPECT_FALSE(choose_graphics("kitty", tmux, CellSize{8, 16}, false).through_tmux);
    EXPECT_EQ(choose_graphics(nullptr, tmux, CellSize{8, 16}, true), GraphicsChoice{}) << "braille";
}

}   // namespace
