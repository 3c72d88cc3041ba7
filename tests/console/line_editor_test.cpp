// The line editor of ask_values: echo, the 255-character limit, Backspace, Left arrow and Escape.

#include <gtest/gtest.h>

#include <string>

#include "support/keys.h"
#include "support/session.h"

namespace {

using machine::Key;
using testing_support::kBackspace;
using testing_support::kEnter;
using testing_support::kEscape;
using testing_support::kLeft;
using testing_support::kOther;
using testing_support::Rig;
using testing_support::row_text;

// Queues one key per character on the host and returns; no editing happens until a question is
// asked. A test therefore types the whole line, Enter included, before it calls ask_text.
void type(Rig& rig, const std::string& text) {
    for (const char ch : text) rig.host.type(testing_support::printable(ch));
}

TEST(LineEditor, EditingKeys) {
    struct Case {
        const char* name;
        std::string before;
        std::vector<Key> keys;
        std::string after;
        std::string line;
    };
    // The keys go in as before, keys, after and Enter. With 12, Backspace and 3, the 2 is erased
    // and the 3 takes its place, giving 13; Left arrow must erase as well, not just move.
    const Case cases[] = {
        {"backspace", "12", {kBackspace}, "3", "13"},
        {"left arrow", "12", {kLeft}, "3", "13"},
        {"backspace on an empty line", "", {kBackspace, kBackspace}, "7", "7"},
        {"escape", "hello", {kEscape}, "ok", "ok"},
        {"other keys are ignored", "a", {kOther}, "b", "ab"},
    };
    for (const Case& c : cases) {
        Rig rig;
        type(rig, c.before);
        for (const Key k : c.keys) rig.host.type(k);
        type(rig, c.after);
        rig.host.type(kEnter);
        EXPECT_EQ(rig.io.console.ask_text("P"), c.line) << c.name;
        EXPECT_EQ(row_text(rig.machine.video, 1), "P? " + c.line) << c.name;
        EXPECT_EQ(rig.machine.video.cursor_row(), 2) << c.name;
        EXPECT_FALSE(rig.machine.video.cursor_visible()) << c.name;
    }
}

TEST(LineEditor, TheTwoHundredFiftySixthCharacterIsNeitherStoredNorEchoed) {
    Rig rig;
    type(rig, std::string(255, 'a') + "b");
    rig.host.type(kBackspace);
    type(rig, "c");
    rig.host.type(kEnter);
    const std::string line = rig.io.console.ask_text("");
    // Backspace removes the last of the 255 stored a's, which leaves 254 and room for the c. Had
    // the b been stored, Backspace would have removed it instead and all 255 a's would remain.
    EXPECT_EQ(line, std::string(254, 'a') + "c");
    // "? " and 255 characters fill rows 1 to 4; nothing was echoed for the "b".
    EXPECT_EQ(row_text(rig.machine.video, 4), std::string(16, 'a') + "c");
}

TEST(LineEditor, BackspaceAtTheStartOfARowGoesToTheEndOfThePreviousRow) {
    Rig rig;
    type(rig, std::string(78, 'x') + "yz");   // "? " + 78 fills row 1; "yz" starts row 2
    // The first two erase z and y on row 2; the third must cross to column 80 of row 1 and erase
    // the last x. Q then lands in that cell: 2 + 77 + 1 = 80.
    rig.host.type(kBackspace);
    rig.host.type(kBackspace);
    rig.host.type(kBackspace);
    type(rig, "Q");
    rig.host.type(kEnter);
    EXPECT_EQ(rig.io.console.ask_text(""), std::string(77, 'x') + "Q");
    EXPECT_EQ(row_text(rig.machine.video, 1), "? " + std::string(77, 'x') + "Q");
    EXPECT_EQ(row_text(rig.machine.video, 2), "");
}

TEST(LineEditor, TheCursorShowsOnlyWhileALineIsTyped) {
    Rig rig;
    rig.host.type(kEnter);
    EXPECT_FALSE(rig.machine.video.cursor_visible());
    rig.io.console.ask_number("N");
    const auto& frames = rig.host.frames();
    ASSERT_FALSE(frames.empty());
    // The cursor is hidden again once ask_number returns, so its visible state is looked for in
    // the first recorded frame.
    EXPECT_TRUE(frames.front().video.cursor_visible());
    EXPECT_FALSE(rig.machine.video.cursor_visible());
}

TEST(AskValues, TakesOneValuePerKindAndStoresNumbersAsSingles) {
    Rig rig;
    // Leading blanks of a text are dropped and trailing ones kept, so the second value is s with
    // one blank. Quotes protect the comma in x,y, and after the closing quote a blank is enough to
    // separate the 7.
    type(rig, "1.5, s ,\"x,y\" 7 9");
    rig.host.type(kEnter);
    using console::Kind;
    const auto values =
        rig.io.console.ask_values("", {Kind::Number, Kind::Text, Kind::Text, Kind::Number, Kind::Number});
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0].number.value(), 1.5f);
    EXPECT_EQ(values[1].text, "s ");
    EXPECT_EQ(values[2].text, "x,y");
    EXPECT_EQ(values[3].number.value(), 7.0f);
    EXPECT_EQ(values[4].number.value(), 9.0f);
}

TEST(AskValues, ANumberBeyondTheSingleRangeIsError6AtTheCaller) {
    Rig rig;
    type(rig, "1E39");
    rig.host.type(kEnter);
    try {
        rig.io.console.ask_number("");
        ADD_FAILURE() << "1E39 was stored";
    } catch (const console::RunError& error) {
        EXPECT_EQ(error.code, console::kOverflow);
        EXPECT_GT(error.location, 0);
    }
}

}   // namespace
