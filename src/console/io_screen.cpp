/*
 * Turns the screen operations' Real arguments into whole numbers, checks them and passes them to
 * the video. Position, colour and mode are checked in full before the video changes, and a failure
 * carries the caller's location. Lines may run off the screen; a box is four such lines.
 */
#include "console/end_program.h"
#include "console/io.h"
#include "console/line_drawing.h"

namespace console {

namespace {

// The pixel number of a coordinate, clipped to the screen.
int pixel(Real coordinate, int size, const Where& where) {
    const int p = whole(coordinate, where);
    // With a size of 200, -3 becomes 0 and 250 becomes 199.
    return p < 0 ? 0 : (p >= size ? size - 1 : p);
}

}   // namespace

void Io::clear_screen() {
    machine_.video.clear();
}

void Io::locate(Real row, Real column, const Where& where) {
    const int r = whole(row, where);
    const int c = whole(column, where);
    // Rows and columns count from 1, and both limits are included.
    if (r < 1 || r > machine::kRows || c < 1 || c > machine::kColumns) fail(kIllegalFunctionCall, where);
    machine_.video.move_cursor(r, c);
}

void Io::set_color(Real foreground, Real background, const Where& where) {
    const int fg = whole(foreground, where);
    const int bg = whole(background, where);
    if (machine_.video.mode() != machine::ScreenMode::Text || fg < 0 || fg > 31 || bg < 0 || bg > 15)
        fail(kIllegalFunctionCall, where);
    // Bit 7 is blink, bits 4 to 6 the background, bits 0 to 3 the foreground. Foreground 20 on
    // background 9 gives 0x80 | 0x10 | 4 = 0x94.
    const int blink = fg >= 16 ? 0x80 : 0;
    machine_.video.set_color(static_cast<std::uint8_t>(blink | ((bg & 7) << 4) | (fg & 15)));
}

void Io::set_screen_mode(Real mode, const Where& where) {
    const int m = whole(mode, where);
    if (m != 0 && m != 2) fail(kIllegalFunctionCall, where);
    machine_.video.set_mode(m == 0 ? machine::ScreenMode::Text : machine::ScreenMode::Graphics);
}

void Io::draw_line(Real x1, Real y1, Real x2, Real y2, const Where& where) {
    auto& video = machine_.video;
    if (video.mode() != machine::ScreenMode::Graphics) fail(kIllegalFunctionCall, where);
    const Point from{whole(x1, where), whole(y1, where)};
    const Point to{whole(x2, where), whole(y2, where)};
    // Pixels off the screen are dropped one at a time; clipping the end points first would change
    // the line's slope.
    for_each_line_pixel(from, to, [&video](Point p) {
        if (p.x >= 0 && p.x < machine::kPixelWidth && p.y >= 0 && p.y < machine::kPixelHeight)
            video.set_pixel(p.x, p.y);
    });
    // The pen goes to the second point given, even when the pixels were plotted starting from it.
    video.move_pen(pixel(x2, machine::kPixelWidth, where), pixel(y2, machine::kPixelHeight, where));
}

void Io::draw_box(Real x1, Real y1, Real x2, Real y2, const Where& where) {
    draw_line(x1, y1, x2, y1, where);
    draw_line(x2, y1, x2, y2, where);
    draw_line(x1, y2, x2, y2, where);
    // This edge comes last, so the box leaves the pen at (x1, y2), clipped to the screen.
    draw_line(x1, y1, x1, y2, where);
}

void Io::end_program() {
    console::end_program(machine_);
}

}   // namespace console
