/*
 * Picks the notice to show, cuts its text into timed pieces and paints a piece into a frame. set()
 * restarts the piece clock when the shown notice changes; text() and next_change() both count from
 * that start, so a caller that redraws at the time given finds the next piece.
 */
#include "host/shared/notice_line.h"

#include <algorithm>
#include <string_view>

namespace host::shared {

namespace {

constexpr std::string_view kJoint = " - ";

std::string_view text_of(Notice notice) {
    return notice == Notice::Break ? kBreakNotice : kPrinterSilentNotice;
}

// A text that fits the row is one piece even if it holds a joint; a wider one has one piece more
// than it has joints.
std::size_t piece_count(std::string_view text) {
    if (text.size() <= static_cast<std::size_t>(machine::kColumns)) return 1;
    std::size_t count = 1;
    for (std::size_t at = text.find(kJoint); at != std::string_view::npos; at = text.find(kJoint, at + 1))
        ++count;
    return count;
}

std::string_view piece(std::string_view text, std::size_t index) {
    if (piece_count(text) == 1) return text;
    // The index must be below piece_count(): past the last joint, find() gives npos and the sum
    // wraps round to a small wrong offset.
    for (; index > 0; --index) text.remove_prefix(text.find(kJoint) + kJoint.size());
    return text.substr(0, text.find(kJoint));
}

}   // namespace

bool NoticeLine::set(Notice notice, bool on, Time now) {
    bool& active = active_[static_cast<int>(notice)];
    if (active == on) return false;
    const std::optional<Notice> before = shown();
    active = on;
    // A break set while the printer's notice shows leaves the clock alone; when that notice ends,
    // the break text starts from its first piece.
    if (shown() != before) since_ = now;
    return true;
}

std::optional<Notice> NoticeLine::shown() const {
    if (!room_) return std::nullopt;
    for (const Notice notice : {Notice::PrinterSilent, Notice::Break})
        if (active_[static_cast<int>(notice)]) return notice;
    return std::nullopt;
}

std::string_view NoticeLine::text(Time now) const {
    const std::optional<Notice> notice = shown();
    if (!notice) return {};
    const std::string_view text = text_of(*notice);
    // A time before the start counts as zero, since a negative quotient would become a huge index
    // in the cast.
    const auto elapsed = std::max(now - since_, Time::duration::zero());
    return piece(text, static_cast<std::size_t>(elapsed / kPieceTime) % piece_count(text));
}

std::optional<NoticeLine::Time> NoticeLine::next_change(Time now) const {
    const std::optional<Notice> notice = shown();
    if (!notice || piece_count(text_of(*notice)) == 1) return std::nullopt;
    const auto elapsed = std::max(now - since_, Time::duration::zero());
    // The next whole multiple of the piece time: 6000 ms after the start, 6000 / 2500 is 2, so the
    // change comes at 7500 ms.
    return since_ + (elapsed / kPieceTime + 1) * kPieceTime;
}

void draw_notice(machine::VideoMemory& frame, std::string_view text) {
    if (text.empty()) return;
    const bool graphics = frame.mode() == machine::ScreenMode::Graphics;
    const std::uint8_t color = frame.color();
    frame.set_color(NoticeLine::kColor);
    const int width = graphics ? machine::kColumns : static_cast<int>(text.size());
    for (int column = 1; column <= std::min(width, machine::kColumns); ++column) {
        const std::size_t at = static_cast<std::size_t>(column - 1);
        frame.write(NoticeLine::kRow, column, at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ');
    }
    frame.set_color(color);
}

}   // namespace host::shared
