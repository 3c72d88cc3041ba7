#pragma once
// What changed from one frame of the graphics screen to the next, as rectangles of character
// cells, for the encoders that send only that: each cell is 8 lines of one byte in the picture. In
// each row the changed cells go in runs, runs a few cells apart joined (a short gap costs less to
// send again than a rectangle's start); a run joins the rectangle above it that it overlaps when the
// caller's cost says that the joined one costs less than the two. Pure.

#include <compare>
#include <cstddef>
#include <functional>
#include <vector>

#include "host/view/pixel_picture.h"

namespace host::terminal {

// Cells 1-based, inclusive.
struct CellRectangle {
    int first_row = 0;
    int last_row = 0;
    int first_column = 0;
    int last_column = 0;
    constexpr auto operator<=>(const CellRectangle&) const = default;
};

// What sending `rectangle` costs, in bytes.
using RectangleCost = std::function<std::size_t(const CellRectangle&)>;

// The rectangles that bring the area from `before` to `now`, top to bottom; with no `before`, the
// whole area. Empty when nothing changed.
std::vector<CellRectangle> changed_cells(const view::PixelPicture::Bytes* before,
                                         const view::PixelPicture::Bytes& now, const RectangleCost& cost);

}   // namespace host::terminal
