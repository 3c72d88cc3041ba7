/*
 * Turns changed cells into terminal bytes, looking for the cheapest cursor move to each one. frame
 * skips a cell whose recorded look already matches, asks move_to for the way there, then writes
 * the glyph and records it. move_to starts from the absolute move and lets shorter relative ones
 * replace it, with move_along_row finding the horizontal part. shown_ and cursor_ mirror the
 * terminal, so start must run whenever the area is blanked or moved, and the bytes of each frame
 * must reach the terminal in order.
 */
#include "host/terminal/frame_writer.h"

#include <cassert>
#include <utility>

#include "host/view/pc_colors.h"
#include "machine/code_page_437.h"

namespace host::terminal {

namespace {

constexpr CellView kBlank{{U' ', false}, view::kGraphicsColor, false};

// `step` `count` times, or nothing when there is no such step or that costs `shortest` or more.
std::optional<std::string> repeated(const std::string& step, int count, std::size_t shortest) {
    // The cost is worked out before anything is built: a 3-byte step taken 4 times is refused when
    // `shortest` is 12 and made when it is 13.
    if (step.empty() || step.size() * static_cast<std::size_t>(count) >= shortest) return std::nullopt;
    std::string out;
    out.reserve(step.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += step;
    return out;
}

std::optional<std::string> counted(const TerminalControls::Counted& control, int count) {
    // Calling an empty std::function would throw, so a control the terminal lacks becomes no
    // candidate.
    if (!control) return std::nullopt;
    return control(count);
}

}   // namespace

void FrameWriter::start(ScreenArea area) {
    area_ = area;
    shown_.fill(kBlank);
    cursor_.reset();
}

CellView& FrameWriter::shown(int screen_row, int screen_column) {
    // Screen coordinates count from 0 and must lie in the area: with top 2 and left 5, screen cell
    // (3, 7) is index kColumns + 2.
    return shown_[static_cast<std::size_t>((screen_row - area_.top) * machine::kColumns + screen_column -
                                           area_.left)];
}

const CellView& FrameWriter::shown(int screen_row, int screen_column) const {
    return const_cast<FrameWriter*>(this)->shown(screen_row, screen_column);
}

std::string FrameWriter::frame(const std::vector<CellChange>& changes) {
    std::string out;
    for (const CellChange& change : changes) {
        // Places in the area count from 1 and screen cells from 0, hence the - 1.
        const int row = area_.top + change.place.row - 1;
        const int column = area_.left + change.place.column - 1;
        CellView& cell = shown(row, column);
        if (cell == change.look) continue;
        // No colour bytes are ever written, so a look in another colour or with a line-drawing
        // glyph could not be shown.
        assert(!change.look.glyph.line_drawing && change.look.color == view::kGraphicsColor);
        out += move_to(row, column);
        if (change.look.inverted) out += controls_.inverted;
        machine::append_utf8(out, change.look.glyph.code);
        // Back to normal after each inverted glyph, because written_again sends its glyphs with no
        // look of their own.
        if (change.look.inverted) out += controls_.normal;
        // Recorded at once, so a later move in this same frame can write the cell again with its
        // new look.
        cell = change.look;
        // Written in the last column, the cursor waits at the margin for the next character: only
        // an absolute move is sure to take it from there.
        if (column + 1 < area_.screen_columns)
            cursor_ = Cursor{row, column + 1};
        else
            cursor_.reset();
    }
    return out;
}

std::string FrameWriter::move_to(int row, int column) const {
    // The usual case for neighbouring cells: writing one leaves the cursor on the next.
    if (cursor_ && cursor_->row == row && cursor_->column == column) return {};
    std::string best = controls_.place(row, column);
    if (!cursor_) return best;
    const Cursor from = *cursor_;
    // Down or up first, which keeps the column, then along the row.
    const auto then_along = [&](std::optional<std::string> first) {
        if (!first || first->size() >= best.size()) return;
        // The row move gets what is left of the budget: with a best of 6 bytes and a first part of
        // 1, it must take under 5, so the sum is always shorter than the best so far.
        if (auto along = move_along_row(row, from.column, column, best.size() - first->size()))
            best = *first + *along;
    };
    const int rows = row - from.row;
    if (rows == 0) {
        // Already in the right row, so the first part is empty and the whole budget goes to the
        // move along it.
        then_along(std::string());
    } else {
        const int count = rows > 0 ? rows : -rows;
        then_along(repeated(rows > 0 ? controls_.down1 : controls_.up1, count, best.size()));
        then_along(counted(rows > 0 ? controls_.down : controls_.up, count));
        then_along(counted(controls_.to_row, row));
    }
    return best;
}

std::optional<std::string> FrameWriter::move_along_row(int row, int from, int to,
                                                       std::size_t shortest) const {
    if (from == to) return std::string();
    std::optional<std::string> best;
    const auto consider = [&](std::optional<std::string> candidate) {
        // Strictly shorter wins, so on a tie the earlier candidate stays.
        if (candidate && candidate->size() < (best ? best->size() : shortest)) best = std::move(candidate);
    };
    if (to > from) {
        consider(repeated(controls_.right1, to - from, shortest));
        consider(counted(controls_.right, to - from));
        consider(written_again(row, from, to, shortest));
    } else {
        consider(repeated(controls_.left1, from - to, shortest));
        consider(counted(controls_.left, from - to));
    }
    consider(counted(controls_.to_column, to));
    const std::string& start = controls_.line_start;
    // The nested call starts from column 0, where this test fails, so it goes one level deep at
    // most. The size test keeps the unsigned subtraction below from wrapping.
    if (!start.empty() && from != 0 && start.size() < shortest)
        if (auto rest = move_along_row(row, 0, to, shortest - start.size())) consider(start + *rest);
    return best;
}

std::optional<std::string> FrameWriter::written_again(int row, int from, int to, std::size_t shortest) const {
    // `to` is not itself written, so it may be one past the area's last column. Outside the area
    // there is no record of what the screen shows.
    if (from < area_.left || to > area_.left + machine::kColumns) return std::nullopt;
    std::string out;
    for (int column = from; column < to; ++column) {
        const CellView& cell = shown(row, column);
        if (cell.inverted) return std::nullopt;
        machine::append_utf8(out, cell.glyph.code);
        // The cost is in bytes, not cells: in UTF-8 a blank takes one and a braille glyph three.
        if (out.size() >= shortest) return std::nullopt;
    }
    return out;
}

}   // namespace host::terminal
