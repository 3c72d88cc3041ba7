#pragma once
// The graphics screen as sixel images, two colours (black and white). Each image stands on its own:
// it paints every pixel of the cells it covers, so what it shows is right whatever the terminal did
// with earlier images (some lay a new image over an old one, others replace the old one's cells).
// An image is one pass of white sixels whose clear bits paint black, its raster as high as its
// cells: the terminal ends the image there, leaving the last band's rows below it unpainted, and
// moves the cursor to the row below (a terminal that finds set bits there may take the image for
// a taller one). A terminal that paints the last band whole (Konsole) is sent the picture's own
// pixels in those rows instead, and moves the cursor below the band. Only the cells that changed
// are sent, in rectangles of whole cells (see changed_cells.h), each an image drawn at the cursor,
// placed at the rectangle's first cell.
//
// An image that reaches the screen's last row (by its last band, where that is painted whole)
// would scroll the screen when the terminal moves the cursor below it. Where the terminal knows
// mode 8452, the changes there are drawn at the cursor too, with that mode on: the cursor stays on
// the image's last row, right of it. Elsewhere they are drawn instead as one image in sixel
// display mode (DECSDM), which never scrolls: from the screen's top left corner down to the
// area's last row and across to the right edge of the rightmost of them; the changes inside it
// need no image of their own. xterm scrolls the screen when an image goes on below a band that
// reached the screen's last row, with the mode on or off, and drops the rest of the image in
// display mode; there the last row of each change on it is drawn at the cursor with mode 8452 off
// (xterm then leaves the cursor on the image's last row), each band of the row its own image.
// Pure: the caller writes the text to the terminal and puts the
// cursor back where it wants it.

#include <string>

#include "host/shared/graphics_choice.h"
#include "host/terminal/pixels/terminal_pixels.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

// Where the area is on the screen, in cells: `top` rows and `left` columns from the screen's top
// left corner, on a screen of `screen_rows` rows; `rows` of the area's are on the screen (all 25, or
// 24 in a terminal of 24 rows, where the caller has squeezed the picture into them and left the
// last row blank).
struct AreaPlace {
    int top = 0;
    int left = 0;
    int screen_rows = 0;
    int rows = machine::kRows;
    constexpr bool operator==(const AreaPlace&) const = default;
};

// The sixel images that bring the area from `before` to `now`, each after the cursor move that
// places it; with no `before`, every cell is painted. Empty when nothing changed.
std::string sixel_changes(const view::PixelPicture::Bytes* before, const view::PixelPicture::Bytes& now,
                          shared::CellSize cell, AreaPlace place, shared::CursorRight cursor_right,
                          shared::SixelBands bands);

}   // namespace host::terminal
