#pragma once
// The PC's colour byte in a terminal's colours. The PC numbers its eight base colours blue, green,
// red first (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey); terminals
// number them red first. The bright foregrounds 8-15 are the terminal's colours 8-15 where it has
// sixteen, and bold base colours where it has only eight.

#include <cstdint>

namespace host::terminal {

struct TerminalColors {
    short foreground = -1;   // a terminal colour number; -1: the terminal has no colours
    short background = -1;
    bool bold = false;
    bool blink = false;
    constexpr bool operator==(const TerminalColors&) const = default;
};

// `pc_color`: a cell's colour byte (see view::cell_colors). `colors`: how many the terminal has.
TerminalColors terminal_colors(std::uint8_t pc_color, int colors);

}   // namespace host::terminal
