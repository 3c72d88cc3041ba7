#include "host/shared/graphics_choice.h"

namespace host::shared {

namespace {

constexpr CellSize kCommonCell{8, 16};
// A cell larger than this is a wrong answer, and would make an image of tens of megabytes.
constexpr int kLargestCellPx = 128;

std::optional<Graphics> named(const char* override) {
    if (override == nullptr) return std::nullopt;
    const std::string_view name(override);
    if (name == "braille") return Graphics::Braille;
    if (name == "sixel") return Graphics::Sixel;
    if (name == "kitty") return Graphics::Kitty;
    return std::nullopt;
}

// Whether a sixel image on the screen's last row can be drawn at the cursor without scrolling the
// screen: where the terminal knows mode 8452.
CursorRight cursor_right(const TerminalAnswers& answers) {
    const int mode = answers.cursor_right_mode;
    if (mode == 1 || mode == 3) return CursorRight::On;
    if (mode == 2) return CursorRight::Off;
    return CursorRight::Unavailable;
}

// xterm and Konsole, by the names they give, draw sixel bands in their own ways.
SixelBands sixel_bands(const TerminalAnswers& answers, CursorRight mode) {
    if (mode != CursorRight::Unavailable && answers.version.starts_with("XTerm("))
        return SixelBands::LastRowOneByOne;
    if (answers.version.starts_with("Konsole ")) return SixelBands::PaintedWhole;
    return SixelBands::Common;
}

GraphicsChoice sixel_choice(const TerminalAnswers& answers, CellSize cell) {
    const CursorRight mode = cursor_right(answers);
    return {.graphics = Graphics::Sixel,
            .cell = cell,
            .cursor_right = mode,
            .sixel_bands = sixel_bands(answers, mode)};
}

// kitty applies edits of an image's frame; Konsole, which also answers the query, does not.
bool applies_frame_edits(const TerminalAnswers& answers) {
    return answers.version.starts_with("kitty(");
}

bool usable(CellSize cell) {
    return cell.width > 0 && cell.height > 0 && cell.width <= kLargestCellPx && cell.height <= kLargestCellPx;
}

}   // namespace

std::optional<CellSize> window_cell(const WindowSize& window) {
    if (window.columns <= 0 || window.rows <= 0) return std::nullopt;
    const CellSize cell{window.width_px / window.columns, window.height_px / window.rows};
    if (!usable(cell)) return std::nullopt;
    return cell;
}

GraphicsChoice choose_graphics(const char* override, const TerminalAnswers& answers,
                               std::optional<CellSize> from_window, bool in_tmux) {
    std::optional<CellSize> cell = from_window;
    if (!cell && answers.cell && usable(*answers.cell)) cell = answers.cell;
    if (const std::optional<Graphics> forced = named(override)) {
        if (*forced == Graphics::Braille) return {};
        if (*forced == Graphics::Kitty)
            return {.graphics = Graphics::Kitty, .cell = cell.value_or(kCommonCell), .through_tmux = in_tmux};
        return sixel_choice(answers, cell.value_or(kCommonCell));
    }
    if (!cell) return {};
    if (answers.kitty_graphics && applies_frame_edits(answers)) return {Graphics::Kitty, *cell};
    if (answers.sixel) return sixel_choice(answers, *cell);
    if (answers.kitty_graphics) return {.graphics = Graphics::Kitty, .cell = *cell, .whole_frames = true};
    return {};
}

bool behind_multiplexer(const char* tmux, const char* term) {
    if (tmux != nullptr && *tmux != '\0') return true;
    const std::string_view name = term != nullptr ? term : "";
    return name.starts_with("screen") || name.starts_with("tmux");
}

std::string_view graphics_queries(const char* override, std::optional<CellSize> from_window,
                                  bool multiplexer) {
    const std::optional<Graphics> forced = named(override);
    if (!forced) return multiplexer ? kCellSizeQueries : kGraphicsQueries;
    if (*forced == Graphics::Braille || from_window) return {};
    return kCellSizeQueries;
}

bool asks_kitty_query(const char* override, bool multiplexer, const TerminalAnswers& first) {
    if (named(override) || multiplexer) return false;
    return first.terminal_class >= 62 || !first.version.empty();
}

}   // namespace host::shared
