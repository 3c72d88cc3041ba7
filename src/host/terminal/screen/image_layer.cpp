/*
 * Keeps the last picture shown and its place, so that the encoders can send only the differences.
 * An empty shown_ means that there is nothing to compare with, and the next show() draws the
 * picture whole; remove() brings that state about, also for a move or a new cell size.
 */
#include "host/terminal/screen/image_layer.h"

#include <string>
#include <string_view>

#include "host/terminal/pixels/kitty_encoder.h"
#include "host/terminal/pixels/sixel_encoder.h"
#include "host/terminal/screen/terminal_write.h"

namespace host::terminal {

namespace {

constexpr std::string_view kEraseScreen = "\x1b[2J";

}   // namespace

void ImageLayer::show(const view::PixelPicture::Bytes& picture, AreaPlace place, std::string_view then) {
    if (shown_ && place != place_) remove();
    const view::PixelPicture::Bytes* before = shown_ ? &*shown_ : nullptr;
    std::string out;
    if (choice_.graphics == shared::Graphics::Sixel) {
        out = sixel_changes(before, picture, choice_.cell, place, choice_.cursor_right, choice_.sixel_bands);
    } else if (!choice_.whole_frames) {
        out = kitty_changes(before, picture, choice_.cell, place);
    } else if (before == nullptr || *before != picture) {
        // Each frame stands on its own: the old image goes, a whole new one takes its place.
        if (before != nullptr) out = kitty_delete_all();
        out += kitty_changes(nullptr, picture, choice_.cell, place);
    }
    shown_ = picture;
    place_ = place;
    if (out.empty()) return;
    // `then` stays outside the tmux wrapping, since tmux itself must act on it.
    write_to_terminal((choice_.through_tmux ? tmux_passthrough(out) : out) + std::string(then));
}

void ImageLayer::remove() {
    if (!shown_) return;
    shown_.reset();
    if (choice_.graphics == shared::Graphics::Sixel)
        write_to_terminal(kEraseScreen);
    else
        write_to_terminal(choice_.through_tmux ? tmux_passthrough(kitty_delete_all()) : kitty_delete_all());
}

void ImageLayer::set_cell(shared::CellSize cell) {
    if (cell == choice_.cell) return;
    // Forgets the picture drawn at the old size, which the next one must not be compared with.
    remove();
    choice_.cell = cell;
}

}   // namespace host::terminal
