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
    std::string out = choice_.graphics == shared::Graphics::Kitty
                          ? kitty_changes(before, picture, choice_.cell, place.top, place.left)
                          : sixel_changes(before, picture, choice_.cell, place, choice_.cursor_right);
    shown_ = picture;
    place_ = place;
    if (out.empty()) return;
    out += then;
    write_to_terminal(out);
}

void ImageLayer::remove() {
    if (!shown_) return;
    shown_.reset();
    write_to_terminal(choice_.graphics == shared::Graphics::Kitty ? kitty_delete_all()
                                                                  : std::string(kEraseScreen));
}

void ImageLayer::set_cell(shared::CellSize cell) {
    if (cell == choice_.cell) return;
    remove();
    choice_.cell = cell;
}

}   // namespace host::terminal
