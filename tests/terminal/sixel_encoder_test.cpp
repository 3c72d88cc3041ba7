// The sixel images of the graphics screen, decoded again onto a screen of terminal pixels: each
// image on its own over a blank screen paints every pixel of the cells it covers as the picture
// shows them; together they bring the screen to the picture, at several cell sizes and places,
// in terminals that know mode 8452 and in those that do not; and only the cells that changed are
// sent.

#include "host/terminal/pixels/sixel_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "host/view/pixel_picture.h"
#include "machine/video_memory.h"
#include "support/graphics_screen.h"

namespace {

using host::shared::CellSize;
using host::shared::CursorRight;
using host::shared::SixelBands;
using host::terminal::AreaPlace;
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

// One image as the terminal received it: where it was drawn (in pixels) and its text.
struct Image {
    int x = 0;
    int y = 0;
    bool display_mode = false;
    bool cursor_right = false;   // drawn with mode 8452 on
    std::string text;            // from the device control string's introducer to its terminator
};

int read_number(const std::string& text, std::size_t& at) {
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        value = value * 10 + (text[at++] - '0');
    return value;
}

// The images in `out`, each where the terminal draws it: at the cursor, or at the screen's top left
// corner in sixel display mode. Nothing else is in the text but cursor moves and mode changes.
// `cursor_right`: whether mode 8452 is on before the text.
std::vector<Image> images_in(const std::string& out, CellSize cell, bool cursor_right = false) {
    std::vector<Image> images;
    bool display_mode = false;
    int row = 1, column = 1;
    for (std::size_t at = 0; at < out.size();) {
        if (out.compare(at, 7, "\x1b[?8452") == 0) {
            cursor_right = out[at + 7] == 'h';
            EXPECT_TRUE(out[at + 7] == 'h' || out[at + 7] == 'l');
            at += 8;
        } else if (out.compare(at, 5, "\x1b[?80") == 0) {
            display_mode = out[at + 5] == 'h';
            EXPECT_TRUE(out[at + 5] == 'h' || out[at + 5] == 'l');
            at += 6;
        } else if (out.compare(at, 2, "\x1b[") == 0) {
            at += 2;
            row = read_number(out, at);
            EXPECT_EQ(out[at], ';');
            ++at;
            column = read_number(out, at);
            EXPECT_EQ(out[at], 'H');
            ++at;
        } else if (out.compare(at, 2, "\x1bP") == 0) {
            const std::size_t end = out.find("\x1b\\", at);
            EXPECT_NE(end, std::string::npos);
            images.push_back({display_mode ? 0 : (column - 1) * cell.width,
                              display_mode ? 0 : (row - 1) * cell.height, display_mode, cursor_right,
                              out.substr(at, end + 2 - at)});
            at = end + 2;
        } else {
            ADD_FAILURE() << "unexpected byte " << static_cast<int>(out[at]) << " at " << at;
            return images;
        }
    }
    return images;
}

// Where a terminal ends an image: at its raster, the last band's rows below it left as they were
// (xterm, mlterm, foot), or at the last band's end (Konsole).
constexpr SixelBands kLastBands[] = {SixelBands::Common, SixelBands::PaintedWhole};

// How many pixel rows an image of raster height `height` paints.
int painted_rows(int height, SixelBands last_band) {
    return last_band == SixelBands::PaintedWhole ? (height + 5) / 6 * 6 : height;
}

// Paints `image` onto `screen` as a terminal does: a sixel's set bits in the selected colour, its
// clear bits in colour register 0 (the background), the image opaque (P2 = 2), down to where
// `last_band` says. An image without raster attributes (P2 = 1) paints only the set bits.
// Returns the size its raster attributes give, or for one without them the width and height its
// set bits reach.
std::pair<int, int> paint(const Image& image, Screen& screen, SixelBands last_band = SixelBands::Common) {
    const std::string& text = image.text;
    const std::string opaque = "\x1bP0;2;0q";
    const std::string unsized = "\x1bP9;1q";
    const bool sized = text.starts_with(opaque);
    EXPECT_TRUE(sized || text.starts_with(unsized)) << "1:1 pixels";
    int x = 0, band = 0, color = 0, repeat = 1;
    std::pair<int, int> size;
    if (!sized) size = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    std::pair<int, int> reached;
    for (std::size_t at = (sized ? opaque : unsized).size(); at < text.size() - 2;) {
        const char c = text[at++];
        if (c == '"') {
            int numbers[4] = {};
            for (int i = 0; i < 4; ++i) {
                numbers[i] = read_number(text, at);
                if (i < 3) {
                    EXPECT_EQ(text[at++], ';');
                }
            }
            size = {numbers[2], numbers[3]};
        } else if (c == '#') {
            color = read_number(text, at);
            while (at < text.size() && text[at] == ';') {
                ++at;
                read_number(text, at);
            }
        } else if (c == '!') {
            repeat = read_number(text, at);
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            band += 6;
        } else {
            EXPECT_GE(c, '?');
            EXPECT_LE(c, '~');
            for (; repeat > 0; --repeat, ++x)
                for (int bit = 0; bit < 6; ++bit) {
                    const bool set = ((c - '?') >> bit & 1) != 0;
                    const int px = image.x + x, py = image.y + band + bit;
                    EXPECT_LT(x, size.first) << "inside the image's raster";
                    EXPECT_LT(band, size.second) << "no band below the image's raster";
                    if (set && last_band != SixelBands::PaintedWhole) {
                        EXPECT_LT(band + bit, size.second) << "inside the image's raster";
                        reached = {std::max(reached.first, x + 1), std::max(reached.second, band + bit + 1)};
                    }
                    if (band + bit >= painted_rows(size.second, last_band) || (!sized && !set)) continue;
                    if (px < screen.width && py < screen.height)
                        screen.pixels[static_cast<std::size_t>(py * screen.width + px)] = set ? color : 0;
                }
            repeat = 1;
        }
    }
    return sized ? size : reached;
}

// Whether xterm scrolls the screen of `screen_rows` rows and `screen_columns` columns for `image`,
// drawn at the cursor: at each new band, when the image so far (its raster and its set bits)
// reaches the last row; and at its end, when the cursor it leaves (on the image's last row, right
// of it with mode 8452 on, the next row's start past the right edge) is below the last row.
bool xterm_scrolls(const Image& image, CellSize cell, int screen_rows, int screen_columns) {
    Screen ignored(0, 0);
    const std::string& text = image.text;
    const int row = image.y / cell.height;   // from 0
    const auto rows_down = [&](int height) { return (height + cell.height - 1) / cell.height; };
    int height = 0, band = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') {
            std::size_t from = at + 1;
            for (int i = 0; i < 3; ++i) from = text.find(';', from) + 1;
            height = read_number(text, from);
        } else if (text[at] == '-') {
            Image so_far = image;
            so_far.text = text.substr(0, at) + "\x1b\\";
            height = std::max(height, paint(so_far, ignored).second);
            if (row + rows_down(std::min(band + 6, height)) > screen_rows - 1) return true;
            band += 6;
        }
    }
    const auto [width, full_height] = paint(image, ignored);
    int cursor_row = row - 1 + rows_down(std::max(height, full_height));
    if (image.cursor_right) {
        cursor_row = row + rows_down(std::max(height, full_height)) - 1;
        if (image.x / cell.width + (width + cell.width - 1) / cell.width > screen_columns - 1) ++cursor_row;
    }
    return cursor_row > screen_rows - 1;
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

// The colour the screen's pixel (`x`, `y`) must have: the picture's pixel of its place in the cell
// inside the area, black (a blank cell) outside it.
int expected(const PixelPicture& picture, CellSize cell, AreaPlace place, int x, int y) {
    const int ax = x - place.left * cell.width, ay = y - place.top * cell.height;
    if (ax < 0 || ay < 0 || ax >= 80 * cell.width || ay >= 25 * cell.height) return 0;
    const int px = ax / cell.width * 8 + ax % cell.width * 8 / cell.width;
    const int py = ay / cell.height * 8 + ay % cell.height * 8 / cell.height;
    return picture.lit(px, py) ? 1 : 0;
}

// A terminal's cells, where the area is, what it knows of mode 8452 and where it ends an image.
struct Case {
    CellSize cell;
    AreaPlace place;
    CursorRight cursor_right = CursorRight::Unavailable;
    SixelBands bands = SixelBands::Common;
};

// Each image of `out` on its own, over a blank screen, in the case's terminal: it covers whole cells
// from its place, every pixel of them as the picture shows it, and paints nothing else (but the
// picture's pixels of the cells below in the rest of its last band, where the terminal paints that
// whole). Returns the screen's cells (row-major, 1-based rows and columns) the
// images cover.
std::vector<bool> expect_each_image_stands_alone(const std::string& out, const PixelPicture& picture,
                                                 const Case& c, int screen_columns) {
    const CellSize cell = c.cell;
    const AreaPlace place = c.place;
    std::vector<bool> covered(static_cast<std::size_t>((place.screen_rows + 1) * (screen_columns + 1)));
    const SixelBands last_band = c.bands;
    for (const Image& image : images_in(out, cell, c.cursor_right == CursorRight::On)) {
        Screen screen(screen_columns * cell.width, place.screen_rows * cell.height);
        const auto [width, height] = paint(image, screen, last_band);
        const int painted = painted_rows(height, last_band);
        EXPECT_EQ(image.x % cell.width, 0) << "from a cell's left";
        EXPECT_EQ(image.y % cell.height, 0) << "from a row's top";
        EXPECT_EQ(width % cell.width, 0) << "whole cells";
        EXPECT_EQ(height % cell.height, 0) << "whole rows";
        const int first_row = image.y / cell.height + 1, last_row = (image.y + height) / cell.height;
        const int first_column = image.x / cell.width + 1, last_column = (image.x + width) / cell.width;
        if (image.display_mode) {
            EXPECT_EQ(last_row, place.top + 25) << "from the top left corner to the area's last row";
            EXPECT_LE(last_column, place.left + 80);
        } else {
            if (!image.cursor_right) {
                EXPECT_LE(image.y + painted, (place.screen_rows - 1) * cell.height)
                    << "drawn at the cursor with mode 8452 off, never on the last row, which would "
                       "scroll";
            }
            EXPECT_GT(first_row, place.top);
            EXPECT_GT(first_column, place.left);
            EXPECT_LE(last_row, place.top + 25);
            EXPECT_LE(last_column, place.left + 80);
        }
        for (int row = first_row; row <= last_row; ++row)
            for (int column = first_column; column <= last_column; ++column)
                covered[static_cast<std::size_t>(row * (screen_columns + 1) + column)] = true;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const bool inside =
                    x >= image.x && x < image.x + width && y >= image.y && y < image.y + painted;
                const int want = inside ? expected(picture, cell, place, x, y) : kUntouched;
                if (screen.at(x, y) != want) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << screen.at(x, y) << ", not "
                                  << want << " (image at " << image.x << "," << image.y << ", " << width
                                  << " x " << height << ", cell " << cell.width << "x" << cell.height
                                  << (last_band == SixelBands::PaintedWhole ? ", last band whole)" : ")");
                    return covered;
                }
            }
    }
    return covered;
}

// Cell sizes of whole sixel bands and not; areas at the top left, centred, and reaching the
// screen's last row (where a change there is drawn from its top left corner, or at the cursor with
// mode 8452 on); each in a terminal that does not know mode 8452, one where it is off and one where
// it is on; and each in a terminal that ends an image at its raster and one that paints its last
// band whole.
const std::vector<Case> kCases = [] {
    const Case places[] = {
        {{8, 16}, {0, 0, 26}},  {{8, 16}, {0, 0, 25}},  {{10, 18}, {0, 0, 26}}, {{9, 21}, {1, 3, 28}},
        {{7, 13}, {0, 0, 30}},  {{6, 13}, {0, 2, 25}},  {{8, 8}, {2, 0, 29}},   {{16, 32}, {0, 0, 26}},
        {{10, 19}, {0, 5, 25}}, {{12, 24}, {3, 1, 31}}, {{7, 14}, {10, 0, 35}},
    };
    std::vector<Case> cases;
    for (const CursorRight mode : {CursorRight::Unavailable, CursorRight::Off, CursorRight::On})
        for (const SixelBands last_band : kLastBands)
            for (Case c : places) {
                c.cursor_right = mode;
                c.bands = last_band;
                cases.push_back(c);
            }
    return cases;
}();

std::string traced(const Case& c) {
    return testing::PrintToString(c.cell.width) + "x" + testing::PrintToString(c.cell.height) + " at " +
           testing::PrintToString(c.place.top) + "," + testing::PrintToString(c.place.left) + " of " +
           testing::PrintToString(c.place.screen_rows) + " rows, mode 8452 " +
           testing::PrintToString(static_cast<int>(c.cursor_right)) +
           (c.bands == SixelBands::LastRowOneByOne ? ", in bands"
            : c.bands == SixelBands::PaintedWhole  ? ", last band painted whole"
                                                   : "");
}

// The images of one frame, for the case's terminal.
std::string changes(const PixelPicture::Bytes* before, const PixelPicture& now, const Case& c) {
    return sixel_changes(before, now.bytes(), c.cell, c.place, c.cursor_right, c.bands);
}

TEST(SixelEncoder, EachImageOnItsOwnPaintsTheWholeCellsItCoversAsThePicture) {
    const PixelPicture picture(drawing());
    for (const Case& c : kCases) {
        SCOPED_TRACE(traced(c));
        const int columns = c.place.left + 81;
        const std::vector<bool> covered =
            expect_each_image_stands_alone(changes(nullptr, picture, c), picture, c, columns);
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column)
                ASSERT_TRUE(covered[static_cast<std::size_t>((c.place.top + row) * (columns + 1) +
                                                             c.place.left + column)])
                    << "cell " << row << "," << column << " painted";
    }
}

TEST(SixelEncoder, AChangeSendsTheCellsItTouchesEachImageStandingAlone) {
    machine::VideoMemory video = drawing();
    const PixelPicture before(video);
    // A line of the intro's fan, from the centre to the lower right: picture lines 100 to 150, text
    // rows 13 to 19, columns 41 to 53; one pixel in row 2, column 51; and one in row 8, column 1,
    // above the box's left edge in the row below, where a last band painted whole reaches.
    for (int y = 100; y <= 150; ++y) video.set_pixel(320 + (y - 100) * 2, y);
    video.set_pixel(400, 9);
    video.set_pixel(2, 60);
    const PixelPicture after(video);
    for (const Case& c : kCases) {
        SCOPED_TRACE(traced(c));
        const int columns = c.place.left + 81;
        const std::string change = changes(&before.bytes(), after, c);
        const std::vector<bool> covered = expect_each_image_stands_alone(change, after, c, columns);
        const auto at = [&](int row, int column) {
            return covered[static_cast<std::size_t>((c.place.top + row) * (columns + 1) + c.place.left +
                                                    column)];
        };
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
                bool changed = false;
                for (int y = y0; y < y0 + 8; ++y)
                    for (int x = x0; x < x0 + 8; ++x)
                        changed = changed || before.lit(x, y) != after.lit(x, y);
                const bool near_a_change = row == 2 || row == 8 || (row >= 13 && row <= 19);
                if (changed) {
                    EXPECT_TRUE(at(row, column)) << "changed cell " << row << "," << column;
                } else if (!near_a_change) {
                    EXPECT_FALSE(at(row, column)) << "unchanged row " << row << ", column " << column;
                }
            }
        EXPECT_LT(change.size(), changes(nullptr, after, c).size());
        EXPECT_EQ(changes(&after.bytes(), after, c), "") << "nothing changed";
    }
}

TEST(SixelEncoder, AChangeOnTheScreensLastRowIsDrawnFromTheTopLeftCornerWhereMode8452IsUnknown) {
    machine::VideoMemory video = drawing();
    const PixelPicture before(video);
    video.set_pixel(300, 197);   // row 25, column 38
    video.set_pixel(500, 20);    // row 3, column 63
    const PixelPicture after(video);
    const Case c{{8, 16}, {0, 2, 25}};
    const std::string change = changes(&before.bytes(), after, c);
    const std::vector<Image> images = images_in(change, c.cell);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(images[0].display_mode) << "the change on the last row";
    Screen screen(83 * 8, 25 * 16);
    EXPECT_EQ(paint(images[0], screen), std::make_pair((2 + 38) * 8, 25 * 16))
        << "from the top left corner to the changed cell's right edge and the area's last row";
    EXPECT_FALSE(images[1].display_mode) << "the change on row 3, at the cursor";
    EXPECT_EQ(change.find("\x1b[?80l"), change.find("\x1b\\") + 2) << "display mode off after its image";
    EXPECT_EQ(change.find("\x1b[?8452"), std::string::npos) << "mode 8452 left alone";
    expect_each_image_stands_alone(change, after, c, 83);
    // A change left of the last row's change is inside its image: no image of its own.
    video.set_pixel(100, 40);   // row 6, column 13
    const PixelPicture inside(video);
    const std::string with_inside = changes(&before.bytes(), inside, c);
    EXPECT_EQ(images_in(with_inside, c.cell).size(), 2u);
    expect_each_image_stands_alone(with_inside, inside, c, 83);
    // One row more below: both at the cursor; but where the terminal paints the last band whole, the
    // last row's change still reaches it (18 pixel rows of a row of 16), and two rows more are needed.
    for (const Image& image : images_in(changes(&before.bytes(), after, {c.cell, {0, 2, 26}}), c.cell))
        EXPECT_FALSE(image.display_mode);
    const Case one_more{c.cell, {0, 2, 26}, CursorRight::Unavailable, SixelBands::PaintedWhole};
    EXPECT_TRUE(images_in(changes(&before.bytes(), after, one_more), c.cell)[0].display_mode);
    const Case two_more{c.cell, {0, 2, 27}, CursorRight::Unavailable, SixelBands::PaintedWhole};
    for (const Image& image : images_in(changes(&before.bytes(), after, two_more), c.cell))
        EXPECT_FALSE(image.display_mode);
}

// The drawing with changes on the last rows and one above them: row 25's column 38, column 80 of
// rows 24 and 25 (one rectangle, to the right edge), and row 3's column 63.
machine::VideoMemory changed_near_the_bottom() {
    machine::VideoMemory video = drawing();
    video.set_pixel(300, 197);
    video.set_pixel(636, 190);
    video.set_pixel(636, 199);
    video.set_pixel(500, 20);
    return video;
}

TEST(SixelEncoder, AChangeOnTheScreensLastRowIsDrawnAtTheCursorWithMode8452On) {
    const PixelPicture before(drawing());
    const PixelPicture after(changed_near_the_bottom());
    for (const int height : {16, 19, 18, 14}) {
        const Case off{{8, height}, {0, 0, 25}, CursorRight::Off};
        SCOPED_TRACE(traced(off));
        const std::string change = changes(&before.bytes(), after, off);
        const std::vector<Image> images = images_in(change, off.cell);
        ASSERT_EQ(images.size(), 3u);
        for (const Image& image : images) EXPECT_FALSE(image.display_mode);
        EXPECT_FALSE(images[0].cursor_right) << "row 3 drawn first, the mode as the terminal had it";
        EXPECT_TRUE(images[1].cursor_right && images[2].cursor_right) << "the last row's changes";
        EXPECT_EQ(images[1].y, 23 * height) << "column 80 from row 24";
        EXPECT_EQ(images[1].x, 79 * 8);
        EXPECT_EQ(images[2].y, 24 * height) << "column 38 on row 25";
        EXPECT_EQ(images[2].x, 37 * 8);
        EXPECT_TRUE(change.ends_with("\x1b\\\x1b[?8452l")) << "the mode reset after the last image";
        expect_each_image_stands_alone(change, after, off, 80);

        // A terminal that has the mode on already is left as it is.
        const Case on{off.cell, off.place, CursorRight::On};
        const std::string as_on = changes(&before.bytes(), after, on);
        EXPECT_EQ(as_on.find("\x1b[?8452"), std::string::npos);
        EXPECT_EQ(images_in(as_on, on.cell, true).size(), 3u);
        expect_each_image_stands_alone(as_on, after, on, 80);
    }
}

TEST(SixelEncoder, InXtermTheScreensLastRowIsDrawnBandByBandAtTheCursorWithMode8452Off) {
    const PixelPicture before(drawing());
    const PixelPicture after(changed_near_the_bottom());
    for (const int height : {16, 19, 18, 14, 12, 8})
        for (const CursorRight mode : {CursorRight::Off, CursorRight::On})
            for (const PixelPicture::Bytes* from :
                 {&before.bytes(), static_cast<const PixelPicture::Bytes*>(nullptr)}) {
                const Case c{{8, height}, {0, 2, 25}, mode, SixelBands::LastRowOneByOne};
                SCOPED_TRACE(traced(c) + (from == nullptr ? ", the whole picture" : ", a change"));
                const std::string change = changes(from, after, c);
                Screen screen(82 * 8, 25 * height);
                if (from != nullptr)
                    for (const Image& image :
                         images_in(changes(nullptr, before, c), c.cell, mode == CursorRight::On))
                        paint(image, screen);
                const int bands = (height + 5) / 6;
                int on_last_row = 0;
                for (const Image& image : images_in(change, c.cell, mode == CursorRight::On)) {
                    EXPECT_FALSE(image.display_mode);
                    EXPECT_FALSE(xterm_scrolls(image, c.cell, 25, 82))
                        << "image at " << image.x << "," << image.y;
                    if (image.y == 24 * height) {
                        ++on_last_row;
                        EXPECT_FALSE(image.cursor_right) << "the mode off for the last row";
                    }
                    paint(image, screen);
                }
                if (from != nullptr) {
                    EXPECT_EQ(on_last_row, 2 * bands) << "columns 38 and 80, each band its own image";
                }
                EXPECT_EQ(change.ends_with("\x1b[?8452h"), mode == CursorRight::On) << "the mode as it was";
                EXPECT_EQ(change.find("\x1b[?8452h") == std::string::npos, mode == CursorRight::Off);
                for (int y = 0; y < screen.height; ++y)
                    for (int x = 16; x < screen.width; ++x)
                        ASSERT_EQ(screen.at(x, y), expected(after, c.cell, c.place, x, y)) << x << "," << y;
            }
}

TEST(SixelEncoder, TheImagesOfEveryFrameTogetherShowTheLastPicture) {
    // Frames that light pixels, clear them and clear everything, painted one over the other.
    machine::VideoMemory video = drawing();
    std::vector<PixelPicture> frames{PixelPicture(video)};
    for (int y = 30; y < 180; y += 7) video.set_pixel(100 + y, y);
    frames.emplace_back(video);
    video.write(13, 1, ' ');   // the box's left edge there
    video.write(25, 1, 'Z');
    frames.emplace_back(video);
    frames.emplace_back(graphics_screen());
    std::vector<Case> cases = kCases;
    for (Case c : kCases)
        if (c.cursor_right != CursorRight::Unavailable) {
            c.bands = SixelBands::LastRowOneByOne;
            cases.push_back(c);
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(traced(c));
        const int width = (c.place.left + 80) * c.cell.width + 5;
        Screen screen(width, c.place.screen_rows * c.cell.height);
        const PixelPicture::Bytes* before = nullptr;
        for (const PixelPicture& frame : frames) {
            for (const Image& image :
                 images_in(changes(before, frame, c), c.cell, c.cursor_right == CursorRight::On)) {
                if (c.bands == SixelBands::LastRowOneByOne && !image.display_mode) {
                    EXPECT_FALSE(xterm_scrolls(image, c.cell, c.place.screen_rows, c.place.left + 80));
                }
                paint(image, screen, c.bands);
            }
            before = &frame.bytes();
        }
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const bool in_area_rows =
                    y >= c.place.top * c.cell.height && y < (c.place.top + 25) * c.cell.height;
                const bool in_area = in_area_rows && x >= c.place.left * c.cell.width &&
                                     x < (c.place.left + 80) * c.cell.width;
                if (!in_area) continue;
                ASSERT_EQ(screen.at(x, y), expected(frames.back(), c.cell, c.place, x, y))
                    << x << "," << y << " cell " << c.cell.width << "x" << c.cell.height;
            }
    }
}

}   // namespace
