// The sixel images of the graphics screen, decoded again onto a screen of terminal pixels: the
// whole picture at several cell sizes and places, and only what changed from frame to frame.

#include "host/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "host/view/pixel_picture.h"
#include "machine/video_memory.h"
#include "support/graphics_screen.h"

namespace {

using host::terminal::CellSize;
using host::terminal::PixelOrigin;
using host::terminal::sixel_changes;
using host::view::PixelPicture;

constexpr int kUntouched = -1;

// A terminal's screen of pixels: a colour register number, or kUntouched.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
    Screen(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kUntouched) {}
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

int read_number(const std::string& text, std::size_t& at) {
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        value = value * 10 + (text[at++] - '0');
    return value;
}

// Paints one image of sixel display mode onto `screen` from its top left corner, as a terminal
// does: a sixel's set bits in the selected colour, the rest left as it was.
void paint(const std::string& image, Screen& screen) {
    const std::string start = "\x1b[?80h\x1bP0;1;0q";
    ASSERT_EQ(image.rfind(start, 0), 0u) << "sixel display mode, 1:1, transparent background";
    ASSERT_EQ(image.substr(image.size() - 8), "\x1b\\\x1b[?80l");
    int x = 0, band = 0, color = 0, repeat = 1;
    for (std::size_t at = start.size(); at < image.size() - 8;) {
        const char c = image[at++];
        if (c == '"') {
            for (int i = 0; i < 4; ++i) {
                read_number(image, at);
                if (i < 3) {
                    ASSERT_EQ(image[at++], ';');
                }
            }
        } else if (c == '#') {
            color = read_number(image, at);
            while (at < image.size() && image[at] == ';') {
                ++at;
                read_number(image, at);
            }
        } else if (c == '!') {
            repeat = read_number(image, at);
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            band += 6;
        } else {
            ASSERT_GE(c, '?');
            ASSERT_LE(c, '~');
            for (; repeat > 0; --repeat, ++x)
                for (int bit = 0; bit < 6; ++bit)
                    if ((c - '?') >> bit & 1) {
                        ASSERT_LT(x, screen.width);
                        ASSERT_LT(band + bit, screen.height);
                        screen.pixels[static_cast<std::size_t>((band + bit) * screen.width + x)] = color;
                    }
            repeat = 1;
        }
    }
}

using testing_support::graphics_screen;

// Lines, a box and a character: every kind of pixel the program shows.
machine::VideoMemory drawing() {
    machine::VideoMemory video = graphics_screen();
    for (int x = 0; x < machine::kPixelWidth; ++x) video.set_pixel(x, (x * 199) / 639);
    for (int x = 5; x < 635; ++x) {
        video.set_pixel(x, 5);
        video.set_pixel(x, 194);
    }
    for (int y = 5; y < 195; ++y) {
        video.set_pixel(5, y);
        video.set_pixel(634, y);
    }
    video.write(13, 20, 'B');
    return video;
}

// Every pixel of the area shows the picture's pixel of its place in the cell.
void expect_area_shows(const Screen& screen, const PixelPicture& picture, CellSize cell, PixelOrigin origin) {
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const int ax = x - origin.x, ay = y - origin.y;
            const bool inside = ax >= 0 && ay >= 0 && ax < 80 * cell.width && ay < 25 * cell.height;
            if (!inside) {
                ASSERT_EQ(screen.at(x, y), kUntouched) << x << "," << y << " is outside the area";
                continue;
            }
            const int px = ax / cell.width * 8 + ax % cell.width * 8 / cell.width;
            const int py = ay / cell.height * 8 + ay % cell.height * 8 / cell.height;
            ASSERT_EQ(screen.at(x, y), picture.lit(px, py) ? 1 : 0)
                << x << "," << y << " cell " << cell.width << "x" << cell.height;
        }
}

TEST(SixelEncoder, TheWholePictureIsPaintedAtEachCellSizeAndPlace) {
    const PixelPicture picture(drawing());
    struct Case {
        CellSize cell;
        PixelOrigin origin;
    };
    const Case cases[] = {
        {{8, 16}, {0, 0}},  {{8, 8}, {0, 0}},    {{10, 20}, {0, 0}},   {{9, 18}, {0, 0}}, {{7, 15}, {0, 0}},
        {{16, 32}, {0, 0}}, {{8, 16}, {24, 32}}, {{10, 21}, {10, 63}}, {{6, 13}, {3, 5}},
    };
    for (const Case& c : cases) {
        Screen screen(c.origin.x + 80 * c.cell.width + 7, c.origin.y + 25 * c.cell.height + 11);
        paint(sixel_changes(nullptr, picture.bytes(), c.cell, c.origin), screen);
        expect_area_shows(screen, picture, c.cell, c.origin);
    }
}

TEST(SixelEncoder, OnlyTheBandsThatChangedAreSent) {
    const CellSize cell{8, 16};
    const PixelOrigin origin{8, 16};
    machine::VideoMemory video = drawing();
    const PixelPicture before(video);
    Screen screen(origin.x + 640, origin.y + 400);
    paint(sixel_changes(nullptr, before.bytes(), cell, origin), screen);

    // A line of the intro's fan, from the centre to the lower right: rows 100 to 150.
    for (int y = 100; y <= 150; ++y) video.set_pixel(320 + (y - 100) * 2, y);
    const PixelPicture after(video);
    const std::string change = sixel_changes(&before.bytes(), after.bytes(), cell, origin);
    ASSERT_FALSE(change.empty());
    EXPECT_LT(change.size(), sixel_changes(nullptr, after.bytes(), cell, origin).size() / 4);

    // The change paints only the bands of the changed lines (two terminal rows each), and what it
    // does not paint keeps the earlier picture.
    const int first_band = (origin.y + 2 * 100) / 6 * 6;
    const int after_last_band = ((origin.y + 2 * 150 + 1) / 6 + 1) * 6;
    Screen changed_only(screen.width, screen.height);
    paint(change, changed_only);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (changed_only.at(x, y) != kUntouched) {
                ASSERT_GE(y, first_band) << x << "," << y;
                ASSERT_LT(y, after_last_band) << x << "," << y;
            }
    paint(change, screen);
    expect_area_shows(screen, after, cell, origin);
    EXPECT_EQ(sixel_changes(&after.bytes(), after.bytes(), cell, origin), "") << "nothing changed";
}

TEST(SixelEncoder, AFrameThatClearsPixelsPaintsThemBlack) {
    const CellSize cell{10, 20};
    const PixelOrigin origin{0, 0};
    const PixelPicture before(drawing());
    const PixelPicture after(graphics_screen());
    Screen screen(800, 500);
    paint(sixel_changes(nullptr, before.bytes(), cell, origin), screen);
    paint(sixel_changes(&before.bytes(), after.bytes(), cell, origin), screen);
    expect_area_shows(screen, after, cell, origin);
}

}   // namespace
