#include "host/terminal/pixels/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "host/terminal/pixels/changed_cells.h"

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

constexpr std::size_t kChunk = 4096;     // the protocol's largest chunk of base64 text
constexpr std::size_t kEditBytes = 60;   // an edit's control keys, about
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Part of the area in the terminal's pixels: whole cells across, a band of pixel rows down.
struct Region {
    int first_column = 0;   // the cells', 1-based
    int last_column = 0;
    int y = 0;   // pixel rows
    int height = 0;
    int x(shared::CellSize cell) const { return (first_column - 1) * cell.width; }
    int width(shared::CellSize cell) const { return (last_column - first_column + 1) * cell.width; }
};

// The region of `cells` whose pixel rows show the picture lines from `first_line` to `last_line`.
Region region_of(const CellRectangle& cells, shared::CellSize cell, int first_line, int last_line) {
    int y = (cells.first_row - 1) * cell.height;
    while (picture_y(y, cell) < first_line) ++y;
    int end = cells.last_row * cell.height;
    while (picture_y(end - 1, cell) > last_line) --end;
    return {cells.first_column, cells.last_column, y, end - y};
}

// The whole cells of `cells`.
Region whole(const CellRectangle& cells, shared::CellSize cell) {
    return region_of(cells, cell, (cells.first_row - 1) * machine::kCellPixels,
                     cells.last_row * machine::kCellPixels - 1);
}

// The region of `cells` from the first to the last picture line under them that changed.
Region changed_region(const Bytes& before, const Bytes& now, const CellRectangle& cells,
                      shared::CellSize cell) {
    const auto differs = [&](int line) {
        const std::size_t at =
            static_cast<std::size_t>(line * view::PixelPicture::kBytesPerLine + cells.first_column - 1);
        const auto count = static_cast<std::size_t>(cells.last_column - cells.first_column + 1);
        return std::memcmp(before.data() + at, now.data() + at, count) != 0;
    };
    int first = (cells.first_row - 1) * machine::kCellPixels;
    int last = cells.last_row * machine::kCellPixels - 1;
    while (first < last && !differs(first)) ++first;
    while (last > first && !differs(last)) --last;
    return region_of(cells, cell, first, last);
}

// zlib's compressor, kept from call to call: setting one up allocates and clears a third of a
// megabyte, which cost more than compressing a frame's few small rectangles. Its hash table is an
// eighth of the default (a reset clears it), its search zlib's level 4: an edit's lines are short
// and mostly differ from each other, and a longer search (level 6) took half as long again for
// 4 % fewer bytes.
class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, kLevel, Z_DEFLATED, 15, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) fail();
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::string operator()(const std::string& bytes) {
        if (deflateReset(&stream_) != Z_OK) fail();
        out_.resize(deflateBound(&stream_, static_cast<uLong>(bytes.size())));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) fail();
        return std::string(reinterpret_cast<const char*>(out_.data()), stream_.total_out);
    }

private:
    static constexpr int kLevel = 4;
    static constexpr int kMemoryLevel = 5;

    [[noreturn]] static void fail() { throw std::runtime_error("zlib: non posso comprimere un'immagine"); }

    z_stream stream_{};
    std::vector<Bytef> out_;
};

std::string compressed(const std::string& bytes) {
    thread_local Deflater deflater;
    return deflater(bytes);
}

// A PNG number: four bytes, the most significant first.
void add_u32(std::string& png, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(value >> shift & 0xFF);
}

// A PNG chunk: its length, type, data and the CRC of type and data.
void add_chunk(std::string& png, std::string_view type, std::string_view data) {
    add_u32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typed = png.size();
    png += type;
    png += data;
    add_u32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + typed),
                                                  static_cast<uInt>(png.size() - typed))));
}

// The region's pixels as a PNG of one bit a pixel, grey (1 white), each line unfiltered, the image
// data compressed; with cells 8 wide, each line is the picture's own bytes.
std::string png_of(const Bytes& now, shared::CellSize cell, const Region& region) {
    const int width = region.width(cell);
    std::vector<int> columns;   // the picture's column of each pixel column, where cells are not 8 wide
    if (cell.width != machine::kCellPixels)
        for (int x = region.x(cell); x < region.x(cell) + width; ++x) columns.push_back(picture_x(x, cell));
    const std::size_t line_bytes = 1 + static_cast<std::size_t>(width + 7) / 8;   // the filter byte first
    std::string lines(line_bytes * static_cast<std::size_t>(region.height), '\0');
    int made = -1;
    for (int row = 0; row < region.height; ++row) {
        char* out = lines.data() + line_bytes * static_cast<std::size_t>(row);
        const int line = picture_y(region.y + row, cell);
        if (line == made) {
            std::memcpy(out, out - line_bytes, line_bytes);
            continue;
        }
        made = line;
        if (cell.width == machine::kCellPixels) {
            std::memcpy(out + 1,
                        now.data() + static_cast<std::size_t>(line * view::PixelPicture::kBytesPerLine +
                                                              region.first_column - 1),
                        line_bytes - 1);
            continue;
        }
        for (int x = 0; x < width; ++x)
            if (picture_lit(now, columns[static_cast<std::size_t>(x)], line))
                out[1 + x / 8] = static_cast<char>(out[1 + x / 8] | 0x80 >> (x % 8));
    }
    std::string header;
    for (const int value : {width, region.height}) add_u32(header, static_cast<std::uint32_t>(value));
    header += std::string_view("\x01\x00\x00\x00\x00", 5);   // 1 bit, grey, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1a\n");
    add_chunk(png, "IHDR", header);
    add_chunk(png, "IDAT", compressed(lines));
    add_chunk(png, "IEND", {});
    return png;
}

// What a PNG of the cells costs, about, read off the picture without compressing it: the PNG's own
// bytes, and for each of the picture's bytes under the cells that differs from the one above it,
// what deflate spends on a short literal run, as wide as the cells make it; a line that repeats
// the one above costs a match, about nothing. Only to weigh rectangles against each other.
std::size_t estimated_bytes(const Bytes& now, shared::CellSize cell, const CellRectangle& cells) {
    constexpr std::size_t kPngBytes = 60;
    const int first_line = (cells.first_row - 1) * machine::kCellPixels;
    const int last_line = cells.last_row * machine::kCellPixels;
    std::size_t differing = 0;
    for (int line = first_line; line < last_line; ++line) {
        const std::uint8_t* here =
            now.data() + static_cast<std::size_t>(line * view::PixelPicture::kBytesPerLine);
        for (int column = cells.first_column - 1; column < cells.last_column; ++column) {
            const std::uint8_t above =
                line > first_line ? here[column - view::PixelPicture::kBytesPerLine] : std::uint8_t{0};
            differing += here[column] != above;
        }
    }
    return kPngBytes + differing * 2 * static_cast<std::size_t>(cell.width) / machine::kCellPixels;
}

}   // namespace

std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kBase64[group >> 18 & 63];
        out += kBase64[group >> 12 & 63];
        out += left > 1 ? kBase64[group >> 6 & 63] : '=';
        out += left > 2 ? kBase64[group & 63] : '=';
    }
    return out;
}

std::string kitty_command(std::string_view control, std::string_view payload) {
    const std::string text = base64(payload);
    std::string out;
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kChunk, text.size() - at);
        const bool more = at + length < text.size();
        out += "\x1b_G";
        if (at == 0) {
            out += control;
            if (more) out += ",m=1";
        } else {
            out += more ? "m=1" : "m=0";
        }
        out += ';';
        out.append(text, at, length);
        out += "\x1b\\";
        at += length;
    } while (at < text.size());
    return out;
}

std::string kitty_delete_all() {
    return "\x1b_Ga=d,d=A,q=2\x1b\\";
}

std::string tmux_passthrough(std::string_view commands) {
    std::string out = "\x1bPtmux;";
    for (const char c : commands) {
        if (c == '\x1b') out += '\x1b';
        out += c;
    }
    return out + "\x1b\\";
}

std::string kitty_changes(const Bytes* before, const Bytes& now, shared::CellSize cell, AreaPlace place) {
    if (before == nullptr) {
        const Region area = whole({1, place.rows, 1, machine::kColumns}, cell);
        return cursor_move(place.top + 1, place.left + 1) +
               kitty_command("a=T,i=1,f=100,q=2,C=1", png_of(now, cell, area));
    }
    // Which rectangles to join is weighed by their estimated size: compressing every rectangle
    // weighed took most of the encoder's time.
    const auto cost = [&](const CellRectangle& cells) {
        return estimated_bytes(now, cell, cells) * 4 / 3 + kEditBytes;
    };
    std::string out;
    for (CellRectangle cells : changed_cells(before, now, cost)) {
        if (cells.first_row > place.rows) continue;
        cells.last_row = std::min(cells.last_row, place.rows);
        const Region region = changed_region(*before, now, cells, cell);
        if (region.height <= 0) continue;   // the lines that changed are shown on no pixel row
        std::string control = "a=f,i=1,r=1,x=";
        control.append(std::to_string(region.x(cell))).append(",y=").append(std::to_string(region.y));
        out += kitty_command(control.append(",f=100,q=2"), png_of(now, cell, region));
    }
    return out;
}

}   // namespace host::terminal
