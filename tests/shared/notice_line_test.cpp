// The host's notice line on row 25: which notice shows, its pieces in turn when it is wider than the
// row, when it is over, a terminal with no room for it, and how it lies over the program's frame.

#include "host/shared/notice_line.h"

#include <gtest/gtest.h>

#include <string>

#include "host/view/screen_text.h"

namespace {

using host::shared::kBreakNotice;
using host::shared::kPrinterSilentNotice;
using host::shared::Notice;
using host::shared::NoticeLine;
using namespace std::chrono_literals;

// A notice line is driven with made-up times, so no test waits or reads a clock. Notices are
// switched on and off with set(), and text() and next_change() are then asked what shows at a
// given moment and when that will change. The last test draws a notice over a copy of the screen
// memory and compares it with the original. All times are counted from this one starting point.
const NoticeLine::Time t0{std::chrono::seconds(1000)};

TEST(NoticeLine, ABreakShowsItsPiecesInTurnUntilItIsOver) {
    NoticeLine line;
    EXPECT_EQ(line.text(t0), "");
    EXPECT_EQ(line.next_change(t0), std::nullopt);
    // The result tells whether anything changed: switching on a notice that is already on gives
    // false.
    EXPECT_TRUE(line.set(Notice::Break, true, t0));
    EXPECT_FALSE(line.set(Notice::Break, true, t0 + 1s)) << "already shown";
    const std::string first = "Interruzione: il programma si ferma alla fine della pausa";
    const std::string second = "Ctrl+C di nuovo per uscire subito";
    EXPECT_EQ(first + " - " + second, kBreakNotice) << "the two pieces make the whole text";
    EXPECT_EQ(line.text(t0), first);
    EXPECT_EQ(line.text(t0 + NoticeLine::kPieceTime - 1ms), first);
    // The answer is a point in time, not a wait: asked one second in, it still names the end of
    // the first piece, counted from when the notice was set.
    EXPECT_EQ(line.next_change(t0 + 1s), t0 + NoticeLine::kPieceTime);
    EXPECT_EQ(line.text(t0 + NoticeLine::kPieceTime), second);
    // After the second piece the turn goes back to the first, so the two alternate for as long as
    // the break lasts.
    EXPECT_EQ(line.text(t0 + 2 * NoticeLine::kPieceTime + 1ms), first);
    EXPECT_TRUE(line.set(Notice::Break, false, t0 + 10s));
    EXPECT_EQ(line.text(t0 + 10s), "");
}

TEST(NoticeLine, APrinterThatDoesNotAnswerShowsOverABreakAndThenGivesItBack) {
    NoticeLine line;
    line.set(Notice::Break, true, t0);
    line.set(Notice::PrinterSilent, true, t0 + 3s);
    EXPECT_EQ(line.text(t0 + 3s), kPrinterSilentNotice);
    EXPECT_EQ(line.text(t0 + 30s), kPrinterSilentNotice) << "short enough to stay whole";
    EXPECT_EQ(line.next_change(t0 + 30s), std::nullopt);
    line.set(Notice::PrinterSilent, false, t0 + 31s);
    EXPECT_EQ(line.text(t0 + 31s), "Interruzione: il programma si ferma alla fine della pausa")
        << "the break's text again from its first piece";

    // The break is still set here. Having no room hides it and also cancels the next change, as
    // there is nothing to redraw.
    line.set_room(false);
    EXPECT_EQ(line.text(t0 + 31s), "") << "a terminal with no row to spare";
    EXPECT_EQ(line.next_change(t0 + 31s), std::nullopt);
}

TEST(NoticeLine, TheNoticeLiesOverRow25AndNothingElse) {
    machine::VideoMemory text;
    text.set_color(0x1E);
    text.clear();
    text.write(24, 1, 'A');
    machine::VideoMemory noticed = text;
    host::shared::draw_notice(noticed, kPrinterSilentNotice);
    // Rows and columns count from 1. ASSERT stops at the first cell that differs, where EXPECT
    // could report up to 24 * 80 = 1920 of them.
    for (int row = 1; row < 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(noticed.cell(row, column), text.cell(row, column)) << row << "," << column;
    EXPECT_EQ(host::view::row_text(noticed, 25), std::string(kPrinterSilentNotice));
    EXPECT_EQ(noticed.cell(25, 1).color, NoticeLine::kColor);
    EXPECT_EQ(noticed.cell(25, 80), text.cell(25, 80))
        << "text mode: past the notice the row is the program's";
    EXPECT_EQ(noticed.color(), 0x1E) << "the program's colour is left as it was";

    machine::VideoMemory graphics;
    graphics.set_mode(machine::ScreenMode::Graphics);
    // The line is drawn across the full width so that its last pixel, 639, lies well past the
    // notice's text. In graphics that pixel is cleared too, while in text mode the cells past the
    // notice stay the program's.
    for (int x = 0; x < 640; ++x) graphics.set_pixel(x, 199);
    host::shared::draw_notice(graphics, kPrinterSilentNotice);
    EXPECT_FALSE(graphics.pixel(639, 199)) << "the picture's last row is covered while the notice shows";
}

}   // namespace
