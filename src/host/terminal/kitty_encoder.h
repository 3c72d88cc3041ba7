#pragma once
// The graphics screen in the kitty graphics protocol: each of the area's 25 text rows is an image
// of its own (image id 1 to 25, the row), sent again when its part of the picture changed; sending
// an image under an id in use replaces the earlier one and its placement. Pixels are RGB, black and
// white, compressed with zlib and sent in base64 chunks of 4096 bytes. Every command asks for no
// reply (q=2) and leaves the cursor where it is (C=1). Pure: the caller writes the text to the
// terminal.

#include <string>
#include <string_view>

#include "host/terminal/terminal_pixels.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

// The commands that bring the area from `before` to `now` (no `before`: every row is sent). `top`
// and `left`: the cells above and to the left of the area. Empty when nothing changed.
std::string kitty_changes(const view::PixelPicture::Bytes* before, const view::PixelPicture::Bytes& now,
                          CellSize cell, int top, int left);

// Deletes every image the program placed, and frees their data.
std::string kitty_delete_all();

// A graphics command: `control` (keys and values) and `payload`, base64 coded, in as many chunks
// as it takes.
std::string kitty_command(std::string_view control, std::string_view payload);

std::string base64(std::string_view bytes);

}   // namespace host::terminal
