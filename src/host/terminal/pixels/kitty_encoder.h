#pragma once
// The graphics screen in the kitty graphics protocol: the area is one image (id 1), placed at its
// top left cell; afterwards each frame edits the image's pixels where cells changed (see
// changed_cells.h), a rectangle at a time, so the image stays one, opaque, whatever was drawn
// before. An edit covers its cells' pixel rows from the first to the last that show a changed line
// of the picture (a box's edge is a line or two of a row of cells). Pixels are black and white, a
// PNG of one bit a pixel, sent in base64 chunks of 4096 bytes. Every command asks for no reply
// (q=2) and leaves the cursor where it is (C=1). Pure: the caller writes the text to the terminal.

#include <string>
#include <string_view>

#include "host/terminal/pixels/sixel_encoder.h"
#include "host/terminal/pixels/terminal_pixels.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

// The commands that bring the area at `place` from `before` to `now` (no `before`: the whole image
// is sent and placed). Empty when nothing changed.
std::string kitty_changes(const view::PixelPicture::Bytes* before, const view::PixelPicture::Bytes& now,
                          shared::CellSize cell, AreaPlace place);

// Deletes every image the program placed, and frees their data.
std::string kitty_delete_all();

// `commands` wrapped for tmux to hand them to the terminal outside it (tmux's passthrough: with
// allow-passthrough off, it drops them).
std::string tmux_passthrough(std::string_view commands);

// A graphics command: `control` (keys and values) and `payload`, base64 coded, in as many chunks
// as it takes.
std::string kitty_command(std::string_view control, std::string_view payload);

std::string base64(std::string_view bytes);

}   // namespace host::terminal
