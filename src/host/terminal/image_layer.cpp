/*
 * Keeps the picture last sent and its place, and writes the encoder's difference from it to the
 * terminal. An empty shown_ means that no image is up, which makes the encoder send the whole
 * picture; remove, a move of the area and a new cell size all lead back to that state.
 */
#include "host/terminal/image_layer.h"

#include <string>
#include <string_view>

#include "host/terminal/kitty_encoder.h"
#include "host/terminal/sixel_encoder.h"
#include "host/terminal/terminal_write.h"

namespace host::terminal {

namespace {

constexpr std::string_view kSaveCursor =
    "\x1b"
    "7";
constexpr std::string_view kRestoreCursor =
    "\x1b"
    "8";
constexpr std::string_view kEraseScreen = "\x1b[2J";

}   // namespace

void ImageLayer::show(const view::PixelPicture::Bytes& picture, int top, int left) {
    if (shown_ && (top != top_ || left != left_)) remove();
    // Points into shown_, so the changes must be worked out before shown_ is overwritten below.
    // Kitty takes the place in cells, sixel in pixels.
    const view::PixelPicture::Bytes* before = shown_ ? &*shown_ : nullptr;
    const std::string changes = choice_.graphics == Graphics::Kitty
                                    ? kitty_changes(before, picture, choice_.cell, top, left)
                                    : sixel_changes(before, picture, choice_.cell,
                                                    {left * choice_.cell.width, top * choice_.cell.height});
    shown_ = picture;
    top_ = top;
    left_ = left;
    if (changes.empty()) return;
    std::string out(kSaveCursor);
    out += changes;
    out += kRestoreCursor;
    write_to_terminal(out);
}

void ImageLayer::remove() {
    if (!shown_) return;
    shown_.reset();
    write_to_terminal(choice_.graphics == Graphics::Kitty ? kitty_delete_all() : std::string(kEraseScreen));
}

void ImageLayer::set_cell(CellSize cell) {
    if (cell == choice_.cell) return;
    // Must empty shown_, or the next difference would be drawn over an image made for the old cell
    // size.
    remove();
    choice_.cell = cell;
}

}   // namespace host::terminal
