#pragma once
// The graphics screen in a terminal of 24 rows: its 200 lines resampled to the 192 lines of 24
// rows of cells, each line of the squeezed picture showing the nearest line of the whole one, and
// the 25th row left blank. Pure.

#include "host/view/pixel_picture.h"
#include "machine/video_memory.h"

namespace host::terminal {

// The lines of the squeezed picture.
inline constexpr int kSqueezedLines = (machine::kRows - 1) * machine::kCellPixels;

// The whole picture's line that line `line` (0-191) of the squeezed one shows.
constexpr int whole_line(int line) {
    return (2 * line + 1) * machine::kPixelHeight / (2 * kSqueezedLines);
}

// The picture of the graphics screen, squeezed.
view::PixelPicture::Bytes squeezed_picture(const view::PixelPicture::Bytes& picture);

// A graphics screen of the squeezed picture, for braille: each of `video`'s characters is still a
// character, in the row where the middle line of its cell is shown.
machine::VideoMemory squeezed_screen(const machine::VideoMemory& video);

}   // namespace host::terminal
