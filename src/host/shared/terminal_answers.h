#pragma once
// The questions the program asks the terminal at start, to learn whether it can show pixels, and
// the reading of its answers out of the bytes it sends, where they come mixed with the keys typed
// meanwhile. The primary device attributes are asked last: every terminal answers them, and in
// order, so their answer says that no other answer will follow. Pure: the caller writes and reads
// the terminal.

#include <optional>
#include <string>
#include <string_view>

#include "host/shared/cell_size.h"

namespace host::shared {

// A kitty graphics query (a 1 x 1 image of id 31, checked, not kept), the cell size in pixels
// (CSI 16 t), the state of mode 8452, where a sixel image leaves the cursor (DECRQM), the
// terminal's name and version (XTVERSION), and the primary device attributes (CSI c).
inline constexpr std::string_view kGraphicsQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[16t"
    "\x1b[?8452$p"
    "\x1b[>0q"
    "\x1b[c";
// Without the kitty query, for when the protocol is already known and only the cell size is not.
inline constexpr std::string_view kCellSizeQueries = "\x1b[16t\x1b[c";

struct TerminalAnswers {
    bool device_attributes = false;   // the primary device attributes came: nothing else will
    bool sixel = false;               // ... and list attribute 4, sixel graphics
    bool kitty_graphics = false;      // the kitty query was answered OK
    std::optional<CellSize> cell;     // the cell size the terminal reported
    // The state of mode 8452 as reported: 0 not recognised (or no answer), 1 set, 2 reset,
    // 3 permanently set, 4 permanently reset.
    int cursor_right_mode = 0;
    std::string version{};   // the name and version the terminal gave, such as "XTerm(379)"
};

// Takes the terminal's answers out of `bytes`, adding what they say to `answers`, and returns the
// rest in order: keys. A sequence cut off at the end of `bytes` is left in the rest, as is every
// sequence that answers none of the questions.
std::string take_answers(std::string_view bytes, TerminalAnswers& answers);

}   // namespace host::shared
