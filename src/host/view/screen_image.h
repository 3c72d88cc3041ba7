#pragma once
// The screen as the page's canvas shows it: 640 x 200 pixels, four bytes each (red, green, blue,
// opaque alpha), the top line first: the layout of a canvas's ImageData. Text mode: each cell's
// character in the 8 x 8 font, in its foreground colour on its background; a blinking character and
// the cursor (the cell's two bottom lines, in its foreground colour) show in the blink phase "on"
// only. Graphics mode: the pixel picture, white on black, which does not blink. Scaling is the page's.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/view/pc_colors.h"
#include "machine/video_memory.h"

namespace host::view {

class ScreenImage {
public:
    static constexpr int kWidth = machine::kPixelWidth;
    static constexpr int kHeight = machine::kPixelHeight;
    static constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * 4;

    ScreenImage(const machine::VideoMemory& video, bool blink_on);

    const std::uint8_t* data() const { return bytes_.data(); }
    Rgb at(int x, int y) const;

private:
    void fill(int x, int y, Rgb rgb);
    void draw_text(const machine::VideoMemory& video, bool blink_on);
    void draw_graphics(const machine::VideoMemory& video);

    std::vector<std::uint8_t> bytes_;
};

// Whether the two blink phases of `video` differ, so that the page has to alternate them.
bool blinks(const machine::VideoMemory& video);

}   // namespace host::view
