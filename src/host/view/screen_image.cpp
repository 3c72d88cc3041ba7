/*
 * Paints the emulated video memory into a pixel buffer that is finished when the constructor
 * returns; after that it is only read. The screen mode picks the text or the graphics path, and
 * both set pixels through fill. blinks applies the phase rules of draw_text without painting, so a
 * change to what draw_text shows in one phase only belongs in both.
 */
#include "host/view/screen_image.h"

#include "host/view/font_8x8.h"
#include "host/view/pixel_picture.h"

namespace host::view {

namespace {

using machine::kCellPixels;

constexpr int kCursorFirstLine = 6;   // the PC's text cursor: the cell's lines 6 and 7

}   // namespace

ScreenImage::ScreenImage(const machine::VideoMemory& video, bool blink_on) : bytes_(kBytes) {
    if (video.mode() == machine::ScreenMode::Text)
        draw_text(video, blink_on);
    else
        draw_graphics(video);
}

Rgb ScreenImage::at(int x, int y) const {
    // Pixel (3, 2) starts at byte (2 x 640 + 3) x 4 = 5132. The caller keeps x in 0 to 639 and y
    // in 0 to 199.
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
}

void ScreenImage::fill(int x, int y, Rgb rgb) {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    bytes_[i] = rgb.red;
    bytes_[i + 1] = rgb.green;
    bytes_[i + 2] = rgb.blue;
    bytes_[i + 3] = 0xFF;
}

void ScreenImage::draw_text(const machine::VideoMemory& video, bool blink_on) {
    for (int row = 1; row <= machine::kRows; ++row) {
        for (int column = 1; column <= machine::kColumns; ++column) {
            const machine::Cell& cell = video.cell(row, column);
            const CellColors colors = cell_colors(cell.color);
            const Rgb paper = pc_rgb(colors.background);
            const Rgb ink = pc_rgb(colors.foreground);
            const bool shown = blink_on || !colors.blink;
            const bool cursor = blink_on && video.cursor_visible() && video.cursor_row() == row &&
                                video.cursor_column() == column;
            const GlyphRows& glyph = font_glyph(cell.ch);
            for (int line = 0; line < kCellPixels; ++line) {
                const bool bar = cursor && line >= kCursorFirstLine;
                for (int bit = 0; bit < kCellPixels; ++bit) {
                    // The glyph row's highest bit is its leftmost pixel, so 0x80 lights bit 0
                    // alone. The cursor bar covers the glyph, and a blinking character in its off
                    // phase leaves plain paper.
                    const bool lit = bar || (shown && (glyph[line] >> (7 - bit) & 1) != 0);
                    fill((column - 1) * kCellPixels + bit, (row - 1) * kCellPixels + line, lit ? ink : paper);
                }
            }
        }
    }
}

void ScreenImage::draw_graphics(const machine::VideoMemory& video) {
    const PixelPicture picture(video);
    const Rgb ink = pc_rgb(cell_colors(kGraphicsColor).foreground);
    const Rgb paper = pc_rgb(cell_colors(kGraphicsColor).background);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) fill(x, y, picture.lit(x, y) ? ink : paper);
}

bool blinks(const machine::VideoMemory& video) {
    if (video.mode() != machine::ScreenMode::Text) return false;
    // The cursor is drawn in the on phase only, so no cell needs a look.
    if (video.cursor_visible()) return true;
    for (int row = 1; row <= machine::kRows; ++row) {
        for (int column = 1; column <= machine::kColumns; ++column) {
            const machine::Cell& cell = video.cell(row, column);
            const CellColors colors = cell_colors(cell.color);
            if (!colors.blink) continue;
            // A blinking blank, or ink the colour of the paper, looks the same in both phases.
            if (pc_rgb(colors.foreground) == pc_rgb(colors.background)) continue;
            for (const std::uint8_t line : font_glyph(cell.ch))
                if (line != 0) return true;
        }
    }
    return false;
}

}   // namespace host::view
