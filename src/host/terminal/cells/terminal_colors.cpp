/*
 * Splits a PC colour byte into its parts and fits them to the number of colours the terminal has.
 */
#include "host/terminal/cells/terminal_colors.h"

#include "host/view/pc_colors.h"

namespace host::terminal {

namespace {
// Bits 0 and 2 trade places: 3 (011) gives 6 (110), while 5 (101) stays 5.
constexpr short kTerminalColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}

TerminalColors terminal_colors(std::uint8_t pc_color, int colors) {
    const auto [foreground, background, blink] = view::cell_colors(pc_color);
    const bool bright = foreground >= 8;
    TerminalColors out;
    out.blink = blink;
    // Both colour numbers stay -1 here, so brightness survives only as bold.
    if (colors < 8) {
        out.bold = bright;
        return out;
    }
    out.foreground = kTerminalColor[foreground & 0x07];
    out.background = kTerminalColor[background];
    if (bright) {
        if (colors >= 16)
            out.foreground = static_cast<short>(out.foreground + 8);
        else
            out.bold = true;
    }
    return out;
}

}   // namespace host::terminal
