#include "host/terminal/sixel_encoder.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

constexpr int kBandRows = 6;
constexpr char kNoBits = '?';   // a sixel character is '?' plus its six bits, the top row in bit 0

// DECSDM on; the device control string with 1:1 pixels and a transparent background; colour
// register 0 black and 1 white (RGB in percent).
constexpr std::string_view kStart = "\x1b[?80h\x1bP0;1;0q\"1;1;";
constexpr std::string_view kColors = "#0;2;0;0;0#1;2;100;100;100";
constexpr std::string_view kEnd = "\x1b\\\x1b[?80l";

void append_number(std::string& out, int number) {
    out += std::to_string(number);
}

// One colour's sixels of a band, repeats run-length coded ("!" count character), the transparent
// columns after the last painted one left out.
void append_sixels(std::string& out, const std::vector<char>& sixels) {
    std::size_t end = sixels.size();
    while (end > 0 && sixels[end - 1] == kNoBits) --end;
    for (std::size_t i = 0; i < end;) {
        std::size_t run = 1;
        while (i + run < end && sixels[i + run] == sixels[i]) ++run;
        if (run > 3) {
            out += '!';
            append_number(out, static_cast<int>(run));
            out += sixels[i];
        } else {
            out.append(run, sixels[i]);
        }
        i += run;
    }
}

bool has_bits(const std::vector<char>& sixels) {
    for (const char sixel : sixels)
        if (sixel != kNoBits) return true;
    return false;
}

}   // namespace

std::string sixel_changes(const Bytes* before, const Bytes& now, CellSize cell, PixelOrigin origin) {
    const int width = area_width(cell);
    const int height = area_height(cell);
    const int image_width = origin.x + width;
    const int image_height = origin.y + height;

    std::vector<int> column_of(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) column_of[static_cast<std::size_t>(x)] = picture_x(x, cell);

    std::string bands;
    // Bands to step over before the next one with sixels: those above the area, those that did not
    // change, and the end of the band before ("-" ends a band, so none follows the last one).
    int bands_skipped = origin.y / kBandRows;
    std::vector<char> black(static_cast<std::size_t>(image_width), kNoBits);
    std::vector<char> white(static_cast<std::size_t>(image_width), kNoBits);
    for (int top = origin.y / kBandRows * kBandRows; top < image_height; top += kBandRows) {
        // The picture line each of the band's rows shows, -1 above or below the area.
        std::array<int, kBandRows> line{};
        bool changed = before == nullptr;
        std::uint8_t rows_inside = 0;
        for (int r = 0; r < kBandRows; ++r) {
            const int y = top + r - origin.y;
            line[static_cast<std::size_t>(r)] = y >= 0 && y < height ? picture_y(y, cell) : -1;
            if (line[static_cast<std::size_t>(r)] < 0) continue;
            rows_inside |= static_cast<std::uint8_t>(1 << r);
            if (before != nullptr && line_differs(*before, now, line[static_cast<std::size_t>(r)]))
                changed = true;
        }
        if (!changed) {
            ++bands_skipped;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int column = column_of[static_cast<std::size_t>(x)];
            std::uint8_t lit = 0;
            std::uint8_t was = 0;
            for (int r = 0; r < kBandRows; ++r) {
                const int y = line[static_cast<std::size_t>(r)];
                if (y < 0) continue;
                if (picture_lit(now, column, y)) lit |= static_cast<std::uint8_t>(1 << r);
                if (before != nullptr && picture_lit(*before, column, y))
                    was |= static_cast<std::uint8_t>(1 << r);
            }
            const bool repaint = before == nullptr || lit != was;
            const std::size_t at = static_cast<std::size_t>(origin.x + x);
            black[at] = static_cast<char>(kNoBits + (repaint ? rows_inside & ~lit : 0));
            white[at] = static_cast<char>(kNoBits + (repaint ? lit : 0));
        }
        const bool any_black = has_bits(black);
        const bool any_white = has_bits(white);
        if (!any_black && !any_white) {
            ++bands_skipped;   // the lines differ only where no cell's pixel shows them
            continue;
        }
        bands.append(static_cast<std::size_t>(bands_skipped), '-');
        if (any_black) {
            bands += "#0";
            append_sixels(bands, black);
        }
        if (any_white) {
            if (any_black) bands += '$';
            bands += "#1";
            append_sixels(bands, white);
        }
        bands_skipped = 1;
    }
    if (bands.empty()) return {};

    std::string out(kStart);
    append_number(out, image_width);
    out += ';';
    append_number(out, image_height);
    out += kColors;
    out += bands;
    out += kEnd;
    return out;
}

}   // namespace host::terminal
