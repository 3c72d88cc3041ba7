/*
 * Turns a cell's look into a console character and attribute.
 */
#include "host/windows/console_cell.h"

#include <utility>

namespace host::windows {

ConsoleCell console_cell(const shared::CellView& look, bool blink_on) {
    const view::CellColors colors = view::cell_colors(look.color);
    int foreground = colors.foreground;
    int background = colors.background;
    if (colors.blink && !blink_on) foreground = background;
    if (look.inverted) std::swap(foreground, background);
    // The background takes the upper four bits: foreground 7 on background 1 gives 7 | 16 = 0x17.
    return {static_cast<wchar_t>(look.glyph.code), static_cast<std::uint16_t>(foreground | background << 4)};
}

}   // namespace host::windows
