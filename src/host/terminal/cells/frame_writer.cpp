/*
 * Turns changed cells into the shortest terminal output it can find. start sets the area and
 * builds tables of cursor controls; frame then skips cells that already look right, and has
 * move_to weigh the ways to reach each of the others before append writes the chosen one. shown_
 * and cursor_ mirror what the terminal will hold once the output is sent, so start must come first
 * and each frame must be sent whole and in order.
 */
#include "host/terminal/cells/frame_writer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include "host/view/pc_colors.h"
#include "machine/code_page_437.h"

namespace host::terminal {

namespace {

// Covers codes up to U+FFFF; a braille character takes 3 bytes.
std::size_t utf8_length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

}   // namespace

// Asks for every control once and packs them into slots as wide as the longest. With controls of 3
// and 4 bytes the slots are 4 wide, so entry 2 starts at byte 8, and lengths_ hides the unused
// byte of a shorter one.
FrameWriter::ControlTable::ControlTable(const std::function<std::string(int)>& bytes, int size) {
    if (!bytes || size == 0) return;
    std::vector<std::string> each;
    each.reserve(static_cast<std::size_t>(size));
    for (int at = 0; at < size; ++at) each.push_back(bytes(at));
    const auto [shortest, longest] =
        std::minmax_element(each.begin(), each.end(),
                            [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    shortest_ = shortest->size();
    longest_ = longest->size();
    assert(longest_ <= UINT16_MAX);
    lengths_.reserve(each.size());
    bytes_.resize(each.size() * longest_);
    for (std::size_t at = 0; at < each.size(); ++at) {
        lengths_.push_back(static_cast<std::uint16_t>(each[at].size()));
        each[at].copy(bytes_.data() + at * longest_, each[at].size());
    }
}

std::string_view FrameWriter::ControlTable::operator()(int at) const {
    // An empty result tells vertical_part and along_part that the terminal lacks this control.
    if (lengths_.empty()) return {};
    assert(at >= 0 && static_cast<std::size_t>(at) < lengths_.size());
    const auto index = static_cast<std::size_t>(at);
    return {bytes_.data() + index * longest_, lengths_[index]};
}

void FrameWriter::start(ScreenArea area) {
    area_ = area;
    // The area counts as blank from here, so it must be blank on the terminal too: frame sends
    // nothing for a cell that is to be a plain space.
    shown_.fill({U' ', false});
    // With no known position, the first move has to be an absolute one.
    cursor_.reset();
    // The tables depend only on the area and the controls, so a restart on the same area keeps
    // them.
    if (tables_area_ == area) return;
    tables_area_ = area;
    const auto& place = controls_.place;
    place_ = ControlTable(
        [&place, area](int cell) {
            return place(area.top + cell / machine::kColumns, area.left + cell % machine::kColumns);
        },
        machine::kRows * machine::kColumns);
    // These are indexed by screen column or row, or by a distance, which is always less than the
    // screen's size; place_ is indexed by cell within the area.
    to_column_ = ControlTable(controls_.to_column, area.screen_columns);
    to_row_ = ControlTable(controls_.to_row, area.screen_rows);
    right_ = ControlTable(controls_.right, area.screen_columns);
    left_ = ControlTable(controls_.left, area.screen_columns);
    down_ = ControlTable(controls_.down, area.screen_rows);
    up_ = ControlTable(controls_.up, area.screen_rows);
}

FrameWriter::Shown& FrameWriter::shown(int screen_row, int screen_column) {
    return shown_[static_cast<std::size_t>((screen_row - area_.top) * machine::kColumns + screen_column -
                                           area_.left)];
}

const FrameWriter::Shown& FrameWriter::shown(int screen_row, int screen_column) const {
    return const_cast<FrameWriter*>(this)->shown(screen_row, screen_column);
}

std::string_view FrameWriter::place(int row, int column) const {
    return place_((row - area_.top) * machine::kColumns + column - area_.left);
}

// The result refers to out_, which the next call clears.
const std::string& FrameWriter::frame(const std::vector<CellChange>& changes) {
    out_.clear();
    for (const CellChange& change : changes) {
        assert(!change.look.glyph.line_drawing && change.look.color == view::kGraphicsColor);
        // Cell places count from 1 within the area: with area_.top at 2, cell row 1 is screen row
        // 2.
        const int row = area_.top + change.place.row - 1;
        const int column = area_.left + change.place.column - 1;
        Shown& cell = shown(row, column);
        const Shown look{change.look.glyph.code, change.look.inverted};
        if (cell == look) continue;
        if (!cursor_ || cursor_->row != row || cursor_->column != column)
            append(move_to(row, column), row, column);
        // Inversion is switched on and off around each cell, so the terminal is back to normal
        // between cells and written_again can count on plain text.
        if (look.inverted) out_ += controls_.inverted;
        machine::append_utf8(out_, look.code);
        if (look.inverted) out_ += controls_.normal;
        cell = look;
        // Written in the last column, the cursor waits at the margin for the next character: only
        // an absolute move is sure to take it from there.
        if (column + 1 < area_.screen_columns)
            cursor_ = Cursor{row, column + 1};
        else
            cursor_.reset();
    }
    return out_;
}

// Finds the cheapest move as a vertical part followed by a part along the row, and falls back on
// the absolute place.
FrameWriter::Move FrameWriter::move_to(int row, int column) const {
    const Move by_place{.vertical = Vertical::Place, .along = {}, .length = 0};   // its length is not needed
    if (!cursor_) return by_place;
    // Whichever way goes down or up, the shortest way along the row is the same one; none beats
    // the place if it costs as much as the longest place.
    const std::optional<AlongRow> along = move_along_row(row, cursor_->column, column, place_.longest());
    if (!along) return by_place;
    std::optional<Move> best;
    const auto consider = [&](Vertical way) {
        // Only a strictly shorter move replaces the best, so on a tie the way considered earlier
        // stays.
        const std::optional<Sent> first = vertical_part(way, row);
        if (first && (!best || first->length() + along->length < best->length))
            best = Move{way, *along, first->length() + along->length};
    };
    if (row == cursor_->row) {
        consider(Vertical::None);
    } else {
        consider(Vertical::Steps);
        consider(Vertical::Counted);
        consider(Vertical::ToRow);
    }
    // The place wins a tie; only a move that costs as much as the shortest place needs this one's.
    if (!best || (best->length >= place_.shortest() && place(row, column).size() <= best->length))
        return by_place;
    // For example, a best of 4 bytes beats a place of 6, while a best of 6 loses to it.
    return *best;
}

// Returns the cheapest way along the row that costs less than shortest, or none. The limit lets
// costly candidates be dropped early.
std::optional<FrameWriter::AlongRow> FrameWriter::move_along_row(int row, int from, int to,
                                                                 std::size_t shortest) const {
    // No movement costs nothing and is returned whatever the limit.
    if (from == to) return AlongRow();
    std::optional<AlongRow> best;
    const auto consider = [&](const AlongRow& candidate) {
        if (candidate.length < (best ? best->length : shortest)) best = candidate;
    };
    const auto consider_part = [&](Along way) {
        if (const std::optional<Sent> part = along_part(way, from, to))
            consider({false, way, part->length()});
    };
    consider_part(Along::Steps);
    consider_part(Along::Counted);
    if (to > from)
        if (const auto length = written_again(row, from, to, shortest))
            consider({false, Along::WrittenAgain, *length});
    consider_part(Along::ToColumn);
    const std::string& start = controls_.line_start;
    // The size test keeps the subtraction below from wrapping around. With a limit of 8 and a line
    // start of 1 byte, the rest must cost less than 7. The recursive call starts at column 0, so
    // it cannot recurse again.
    if (!start.empty() && from != 0 && start.size() < shortest)
        if (const auto rest = move_along_row(row, 0, to, shortest - start.size()))
            consider({true, rest->along, start.size() + rest->length});
    return best;
}

// Gives the control for one vertical way, or nothing when the terminal has none. It needs a known
// cursor_, and each control must keep the column, since the part along the row is reckoned from
// cursor_->column.
std::optional<FrameWriter::Sent> FrameWriter::vertical_part(Vertical way, int row) const {
    const int rows = row - cursor_->row;
    const int count = rows > 0 ? rows : -rows;
    std::string_view control;
    int times = 1;
    switch (way) {
        case Vertical::None:
            return Sent{};
        case Vertical::Steps:
            control = rows > 0 ? controls_.down1 : controls_.up1;
            times = count;
            break;
        case Vertical::Counted:
            control = rows > 0 ? down_(count) : up_(count);
            break;
        case Vertical::ToRow:
            control = to_row_(row);
            break;
        case Vertical::Place:
            assert(false);
            break;
    }
    if (control.empty()) return std::nullopt;
    return Sent{control, times};
}

// Takes its start as an argument instead of reading cursor_, because the move may begin at column
// 0 after a line start.
std::optional<FrameWriter::Sent> FrameWriter::along_part(Along way, int from, int to) const {
    const int count = to > from ? to - from : from - to;
    std::string_view control;
    int times = 1;
    switch (way) {
        case Along::None:
            return Sent{};
        case Along::Steps:
            control = to > from ? controls_.right1 : controls_.left1;
            times = count;
            break;
        case Along::Counted:
            control = to > from ? right_(count) : left_(count);
            break;
        case Along::ToColumn:
            control = to_column_(to);
            break;
        case Along::WrittenAgain:
            assert(false);
            break;
    }
    if (control.empty()) return std::nullopt;
    return Sent{control, times};
}

// Prices moving right by sending again the characters already shown there: three ASCII cells cost
// 3 bytes, three braille cells 9.
std::optional<std::size_t> FrameWriter::written_again(int row, int from, int to, std::size_t shortest) const {
    // shown_ knows only the area's cells. to is not written itself, so it may lie just past the
    // last column.
    if (from < area_.left || to > area_.left + machine::kColumns) return std::nullopt;
    std::size_t length = 0;
    for (int column = from; column < to; ++column) {
        const Shown& cell = shown(row, column);
        // Sent without its inversion, the cell would change its look.
        if (cell.inverted) return std::nullopt;
        length += utf8_length(cell.code);
        if (length >= shortest) return std::nullopt;
    }
    return length;
}

// Must run before frame updates cursor_ and the cell, as the parts are worked out again from the
// old position.
void FrameWriter::append(const Move& move, int row, int column) {
    const auto send = [this](const Sent& part) {
        for (int time = 0; time < part.times; ++time) out_ += part.control;
    };
    if (move.vertical == Vertical::Place) {
        out_ += place(row, column);
        return;
    }
    // The vertical part goes first, because characters written again belong to the target row. It
    // has a value here, since move_to picks only ways that gave one.
    send(*vertical_part(move.vertical, row));
    int from = cursor_->column;
    if (move.along.from_line_start) {
        out_ += controls_.line_start;
        from = 0;
    }
    if (move.along.along == Along::WrittenAgain) {
        for (int at = from; at < column; ++at) machine::append_utf8(out_, shown(row, at).code);
    } else {
        send(*along_part(move.along.along, from, column));
    }
}

}   // namespace host::terminal
