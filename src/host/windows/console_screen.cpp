/*
 * Draws the emulated screen into a console buffer of its own and swaps that buffer with the former
 * one. present() keeps a copy of the video memory and draws it; blink() redraws the same copy when
 * the phase has turned. draw() builds the full grid of cells, compares it with the last one
 * written and sends just the differences. The flag active_ gates all drawing: it is set as the
 * constructor's last step and cleared by restore().
 */
#include "host/windows/console_screen.h"

#include <algorithm>
#include <system_error>

#include "host/shared/cell_view.h"
#include "host/windows/console_cell.h"

namespace host::windows {

namespace {

constexpr SHORT kRows = machine::kRows;
constexpr SHORT kColumns = machine::kColumns;
// The console's own cursor, as the PC's: a line at the bottom of the cell.
constexpr DWORD kCursorPercent = 25;

[[noreturn]] void fail() {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "non posso usare la console");
}

// Bit 7 of a cell's colour marks it as blinking, in text mode only. Rows count from 1 here.
bool has_blinking_characters(const machine::VideoMemory& video) {
    if (video.mode() != machine::ScreenMode::Text) return false;
    for (int row = 1; row <= machine::kRows; ++row)
        for (const machine::Cell& cell : video.row_cells(row))
            if ((cell.color & 0x80) != 0) return true;
    return false;
}

}   // namespace

ConsoleScreen::ConsoleScreen() {
    // CONOUT$ opens whichever buffer is active, so this must come before the new buffer is
    // activated, or there would be no handle to go back to.
    former_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
    if (former_ == INVALID_HANDLE_VALUE) fail();
    buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) {
        // The destructor does not run for a constructor that throws, so each failure path closes
        // what was opened so far.
        CloseHandle(former_);
        fail();
    }
    // The buffer is at least 80 x 25, the window as near that as the console allows (a terminal
    // that hosts the console keeps its own size); the screen is centred in the window.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(buffer_, &info);
    // A console buffer may not be smaller than its window. So the buffer is first grown where
    // needed, then the window is set, and only if that worked is the buffer cut to the exact size.
    const COORD size{std::max(info.dwSize.X, kColumns), std::max(info.dwSize.Y, kRows)};
    SetConsoleScreenBufferSize(buffer_, size);
    const SMALL_RECT window{0, 0, kColumns - 1, kRows - 1};
    if (SetConsoleWindowInfo(buffer_, TRUE, &window)) SetConsoleScreenBufferSize(buffer_, {kColumns, kRows});
    GetConsoleScreenBufferInfo(buffer_, &info);
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    // A window of 120 x 30 gives a left margin of (120 - 80) / 2 = 20 and a top margin of (30 -
    // 25) / 2 = 2. In a window smaller than the screen the margins stay 0 instead of going
    // negative.
    left_ = static_cast<SHORT>(info.srWindow.Left + std::max(0, (width - kColumns) / 2));
    top_ = static_cast<SHORT>(info.srWindow.Top + std::max(0, (height - kRows) / 2));
    SetConsoleMode(buffer_, ENABLE_PROCESSED_OUTPUT);
    const CONSOLE_CURSOR_INFO hidden{kCursorPercent, FALSE};
    SetConsoleCursorInfo(buffer_, &hidden);
    if (!SetConsoleActiveScreenBuffer(buffer_)) {
        CloseHandle(buffer_);
        CloseHandle(former_);
        fail();
    }
    active_ = true;
}

ConsoleScreen::~ConsoleScreen() {
    // The former buffer becomes active again before ours is closed.
    restore();
    CloseHandle(buffer_);
    CloseHandle(former_);
}

void ConsoleScreen::restore() {
    if (!active_) return;
    active_ = false;
    SetConsoleActiveScreenBuffer(former_);
}

void ConsoleScreen::present(const machine::VideoMemory& video) {
    if (!active_) return;
    // A copy, since blink() draws it again later without the caller's video memory.
    shown_ = video;
    blinks_ = has_blinking_characters(video);
    draw();
}

bool ConsoleScreen::blink_on(std::chrono::steady_clock::time_point when) const {
    // Whole phases since start_: even ones show the characters, odd ones hide them.
    return (when - start_) / kBlinkPhase % 2 == 0;
}

std::optional<std::chrono::steady_clock::time_point> ConsoleScreen::next_blink() const {
    if (!active_ || !blinks_) return std::nullopt;
    // The division drops the part of a phase already run: 3.4 phases after the start it gives 3,
    // and the result is the start of phase 4, which is later than now.
    const auto phases = (std::chrono::steady_clock::now() - start_) / kBlinkPhase;
    return start_ + (phases + 1) * kBlinkPhase;
}

void ConsoleScreen::blink() {
    // Compares phases, not times, so a wait woken several times within one phase redraws nothing.
    if (active_ && blinks_ && blink_on(std::chrono::steady_clock::now()) != drawn_blink_on_) draw();
}

void ConsoleScreen::draw() {
    // Taken once for the whole frame, so that all cells agree on the phase and blink() can tell
    // later which one is on the console.
    drawn_blink_on_ = blink_on(std::chrono::steady_clock::now());
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(kRows) * kColumns);
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) {
            const ConsoleCell cell =
                console_cell(shared::view_of(shown_, row, column, true), drawn_blink_on_);
            // From coordinates counted from 1 to an index counted from 0: row 2, column 1 is cell
            // 80.
            CHAR_INFO& out = cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
            out.Char.UnicodeChar = cell.ch;
            out.Attributes = cell.attributes;
        }
    // With drawn_ empty no cell counts as the same, so the first frame is written in full.
    const auto same = [&](std::size_t i) {
        return !drawn_.empty() && drawn_[i].Char.UnicodeChar == cells[i].Char.UnicodeChar &&
               drawn_[i].Attributes == cells[i].Attributes;
    };
    // Each run of changed cells of a row in one call.
    for (SHORT row = 0; row < kRows; ++row) {
        SHORT column = 0;
        while (column < kColumns) {
            const auto at = [&](SHORT c) { return static_cast<std::size_t>(row * kColumns + c); };
            if (same(at(column))) {
                ++column;
                continue;
            }
            // `end` stops one past the run. If columns 5, 6 and 7 changed, it is 8, and the area,
            // whose edges are inclusive, spans 5 to 7.
            SHORT end = column;
            while (end < kColumns && !same(at(end))) ++end;
            SMALL_RECT area{static_cast<SHORT>(left_ + column), static_cast<SHORT>(top_ + row),
                            static_cast<SHORT>(left_ + end - 1), static_cast<SHORT>(top_ + row)};
            // The source is the whole grid, with {column, row} as the starting cell in it; the
            // margins apply to the target area alone.
            WriteConsoleOutputW(buffer_, cells.data(), {kColumns, kRows}, {column, row}, &area);
            column = end;
        }
    }
    // Only after the loop, because same() reads both grids.
    drawn_ = std::move(cells);

    const bool cursor = shown_.mode() == machine::ScreenMode::Text && shown_.cursor_visible();
    // The cursor's row and column count from 1, the console's from 0.
    if (cursor)
        SetConsoleCursorPosition(buffer_, {static_cast<SHORT>(left_ + shown_.cursor_column() - 1),
                                           static_cast<SHORT>(top_ + shown_.cursor_row() - 1)});
    const CONSOLE_CURSOR_INFO look{kCursorPercent, cursor ? TRUE : FALSE};
    SetConsoleCursorInfo(buffer_, &look);
}

}   // namespace host::windows
