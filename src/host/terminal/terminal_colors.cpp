/*
 * Turns a PC colour byte into terminal colour numbers and attributes, according to how many
 * colours the terminal has.
 */
#include "host/terminal/terminal_colors.h"

namespace host::terminal {

namespace {
// The PC has blue in bit 0 and red in bit 2, the terminal the reverse: 1 becomes 4, 6 becomes 3.
constexpr short kTerminalColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}

TerminalColors terminal_colors(std::uint8_t pc_color, int colors) {
    const int foreground = pc_color & 0x0F;
    const int background = (pc_color >> 4) & 0x07;
    const bool bright = foreground >= 8;
    TerminalColors out;
    out.blink = (pc_color & 0x80) != 0;
    if (colors < 8) {
        out.bold = bright;
        return out;
    }
    out.foreground = kTerminalColor[foreground & 0x07];
    out.background = kTerminalColor[background];
    // For 0x1E the foreground 14 maps to 3, then gives 11 with 16 colours, or 3 in bold with 8.
    if (bright) {
        if (colors >= 16)
            out.foreground = static_cast<short>(out.foreground + 8);
        else
            out.bold = true;
    }
    return out;
}

}   // namespace host::terminal
