#pragma once
// The graphics screen's pixels over the terminal's text, as sixel images or kitty graphics, written
// behind the screen library's back once it has drawn a frame: the cursor is saved and restored
// around them, so the library's idea of it stays true. Only what changed since the last frame is
// sent. ncurses does not know the image is there: whoever removes it repaints the text.

#include <optional>

#include "host/terminal/graphics_choice.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

class ImageLayer {
public:
    // `choice` is sixel or kitty.
    explicit ImageLayer(GraphicsChoice choice) : choice_(choice) {}

    // Shows `picture` in the area whose top left cell is `top` rows and `left` columns from the
    // screen's.
    void show(const view::PixelPicture::Bytes& picture, int top, int left);
    // Takes the image off the screen (sixel: by erasing the screen, which takes graphics with it).
    void remove();
    bool shown() const { return shown_.has_value(); }
    // The terminal's cells changed size: the next image is drawn whole at the new size.
    void set_cell(CellSize cell);

private:
    GraphicsChoice choice_;
    std::optional<view::PixelPicture::Bytes> shown_;
    int top_ = 0;
    int left_ = 0;
};

}   // namespace host::terminal
