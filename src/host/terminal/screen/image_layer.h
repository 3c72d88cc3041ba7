#pragma once
// The graphics screen's pixels over the terminal's text, as sixel images or kitty graphics, written
// behind the screen library's back once it has drawn a frame. The images move the cursor; the
// caller says what puts it back where the library believes it is (and hides it again, for a
// terminal that shows it after an image). Only what changed since the last frame is sent. ncurses
// does not know the image is there: whoever removes it repaints the text.

#include <optional>
#include <string_view>

#include "host/shared/graphics_choice.h"
#include "host/terminal/pixels/sixel_encoder.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

class ImageLayer {
public:
    // `choice` is sixel or kitty.
    explicit ImageLayer(shared::GraphicsChoice choice) : choice_(choice) {}

    // Shows `picture` in the area at `place`, then writes `then` when anything was drawn.
    void show(const view::PixelPicture::Bytes& picture, AreaPlace place, std::string_view then);
    // Takes the image off the screen (sixel: by erasing the screen, which takes graphics with it).
    void remove();
    bool shown() const { return shown_.has_value(); }
    // The terminal's cells changed size: the next image is drawn whole at the new size.
    void set_cell(shared::CellSize cell);

private:
    shared::GraphicsChoice choice_;
    std::optional<view::PixelPicture::Bytes> shown_;
    AreaPlace place_;
};

}   // namespace host::terminal
