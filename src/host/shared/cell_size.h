#pragma once
// The size of a character cell in the terminal's own pixels, as the window or the terminal reports
// it: what a screen of real pixels scales the 8 x 8 cells of the picture to.

namespace host::shared {

struct CellSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const CellSize&) const = default;
};

}   // namespace host::shared
