#pragma once
// The graphics screen as sixel images: what changed from one frame to the next, in bands of six
// pixel rows, two colours (black and white). The image is drawn in sixel display mode (DECSDM):
// from the screen's top left corner, without scrolling and without moving the cursor, so that a
// picture that reaches the bottom row never scrolls the screen. Its background is transparent, so
// a band or column that did not change is skipped and keeps what is shown; a changed column is
// painted in both colours. Pure: the caller writes the text to the terminal.

#include <string>

#include "host/terminal/terminal_pixels.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

// Where the area's top left pixel is, in the terminal's pixels from the screen's top left.
struct PixelOrigin {
    int x = 0;
    int y = 0;
};

// The sixel image that brings the area from `before` to `now`; with no `before`, every pixel of
// the area is painted. Empty when nothing changed.
std::string sixel_changes(const view::PixelPicture::Bytes* before, const view::PixelPicture::Bytes& now,
                          CellSize cell, PixelOrigin origin);

}   // namespace host::terminal
