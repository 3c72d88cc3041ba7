#pragma once
// The graphics screen as the PC showed it, pixel for pixel, for the back ends that draw real pixels:
// the 640 x 200 bit map with each cell's character drawn into it in the 8 x 8 font. A character is
// written over a blanked cell (VideoMemory::write), so its glyph replaces the lines that were there,
// and lines drawn later show over it, as on the PC. There is no hardware cursor in graphics mode:
// while the line editor shows the cursor, its cell is inverted. Scaling and colours (white on
// black) are the back end's.

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/video_memory.h"

namespace host::view {

class PixelPicture {
public:
    static constexpr int kBytesPerLine = machine::kPixelWidth / 8;
    // 8 pixels a byte, the leftmost in bit 7, 80 bytes a line, the top line first: the video
    // memory's own packing, a bit set where the pixel is lit.
    using Bytes = std::array<std::uint8_t, kBytesPerLine * machine::kPixelHeight>;

    // The picture of `video`, which is in graphics mode.
    explicit PixelPicture(const machine::VideoMemory& video);

    bool lit(int x, int y) const { return (bytes_[byte_index(x, y)] >> (7 - x % 8) & 1) != 0; }
    const Bytes& bytes() const { return bytes_; }

private:
    static std::size_t byte_index(int x, int y) {
        return static_cast<std::size_t>(y * kBytesPerLine + x / 8);
    }

    Bytes bytes_{};
};

}   // namespace host::view
