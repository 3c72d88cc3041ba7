/*
 * Chooses a cell's look from the video mode first, then from whether the cell holds a character or
 * only pixels.
 */
#include "host/terminal/cell_view.h"

#include "host/terminal/braille.h"
#include "machine/code_page_437.h"

namespace host::terminal {

CellView view_of(const machine::VideoMemory& video, int row, int column, bool utf8) {
    const machine::Cell& cell = video.cell(row, column);
    if (video.mode() == machine::ScreenMode::Text)
        return {glyph_of(machine::unicode_of(cell.ch), utf8), cell.color, false};

    // The cell's own colour is not used in graphics mode, so a change of it alone does not change
    // the view.
    CellView view{{}, view::kGraphicsColor, false};
    if (cell.ch != 0) {
        view.glyph = glyph_of(machine::unicode_of(cell.ch), utf8);
    } else {
        const std::uint8_t dots = braille_dots(video, row, column);
        // An empty cell is a blank, which every font shows alike.
        if (dots == 0)
            view.glyph = {U' ', false};
        else
            view.glyph = utf8 ? Glyph{braille_char(dots), false}
                              : Glyph{static_cast<char32_t>(ascii_shade(dots)), false};
    }
    // Set after the glyph is chosen, so the cursor inverts characters, patterns and blanks alike.
    view.inverted = video.cursor_visible() && video.cursor_row() == row && video.cursor_column() == column;
    return view;
}

}   // namespace host::terminal
