#pragma once
// A cell of the emulated screen as a cell of the Windows console: its character (the code page 437
// look-alike, or the braille pattern of a graphics cell, all in the Basic Multilingual Plane) and
// its attribute. The console's sixteen colours are numbered as the PC's (blue 1, green 2, red 4,
// bright 8), so the PC colour byte is the attribute, less its blink bit, which the console would
// take for a bright background: a blinking character shows in the blink phase "on" only, in its
// background colour otherwise. The graphics screen's cursor cell has its colours swapped. Pure.

#include <chrono>
#include <cstdint>

#include "host/shared/cell_view.h"

namespace host::windows {

struct ConsoleCell {
    wchar_t ch = L' ';
    std::uint16_t attributes = 0x07;
    constexpr bool operator==(const ConsoleCell&) const = default;
};

ConsoleCell console_cell(const shared::CellView& look, bool blink_on);

// Half the PC's blink period: 16 frames of its 60 Hz display.
inline constexpr std::chrono::milliseconds kBlinkPhase{267};

}   // namespace host::windows
