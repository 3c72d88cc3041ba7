#pragma once
// The graphics screen in the kitty graphics protocol: the area is one image (id 1), placed at its
// top left cell; afterwards each frame edits the image's pixels where cells changed (see
// changed_cells.h), a rectangle at a time, so the image stays one, opaque, whatever was drawn
// before. Pixels are black and white, as RGB compressed with zlib or as a PNG of one bit a pixel,
// whichever compresses smaller, and sent in base64 chunks of 4096 bytes. Every command asks for no reply
// (q=2) and leaves the cursor where it is (C=1). Pure: the caller writes the text to the terminal.

#include <string>
#include <string_view>

#include "host/terminal/pixels/terminal_pixels.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

// The commands that bring the area from `before` to `now` (no `before`: the whole image is sent and
// placed). `top` and `left`: the cells above and to the left of the area. Empty when nothing
// changed.
std::string kitty_changes(const view::PixelPicture::Bytes* before, const view::PixelPicture::Bytes& now,
                          shared::CellSize cell, int top, int left);

// Deletes every image the program placed, and frees their data.
std::string kitty_delete_all();

// A graphics command: `control` (keys and values) and `payload`, base64 coded, in as many chunks
// as it takes.
std::string kitty_command(std::string_view control, std::string_view payload);

std::string base64(std::string_view bytes);

}   // namespace host::terminal
