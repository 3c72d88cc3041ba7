#include "host/terminal/pixels/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "host/terminal/pixels/changed_cells.h"

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

constexpr std::size_t kChunk = 4096;     // the protocol's largest chunk of base64 text
constexpr std::size_t kEditBytes = 60;   // an edit's control keys, about
// RGB, 24 times the bits of the PNG before compression, wins only by the PNG's own bytes: for a
// few cells. Compressing it for more would cost most of the encoder's time.
constexpr std::size_t kRgbTriedUpTo = 2048;   // pixels
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The picture's columns that the area's pixel columns `x0` up to `x1` show.
std::vector<int> picture_columns(shared::CellSize cell, int x0, int x1) {
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) columns.push_back(picture_x(x, cell));
    return columns;
}

// The cells' pixels, RGB, the top line first. A picture line shown on several pixel rows is made
// once.
std::string pixels_of(const Bytes& now, shared::CellSize cell, const CellRectangle& cells) {
    const std::vector<int> columns =
        picture_columns(cell, (cells.first_column - 1) * cell.width, cells.last_column * cell.width);
    const std::size_t line_bytes = columns.size() * 3;
    const int first_y = (cells.first_row - 1) * cell.height;
    const int rows = (cells.last_row - cells.first_row + 1) * cell.height;
    std::string rgb(line_bytes * static_cast<std::size_t>(rows), '\0');
    int made = -1;   // the picture line the row before showed
    for (int row = 0; row < rows; ++row) {
        char* out = rgb.data() + line_bytes * static_cast<std::size_t>(row);
        const int line = picture_y(first_y + row, cell);
        if (line == made) {
            std::memcpy(out, out - line_bytes, line_bytes);
            continue;
        }
        made = line;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (picture_lit(now, columns[i], line)) std::memset(out + i * 3, 0xff, 3);
    }
    return rgb;
}

// zlib's compressor, kept from call to call: setting one up allocates and clears a third of a
// megabyte, which cost more than compressing a frame's few small rectangles. Its hash table is an
// eighth of the default (a reset clears it), its search zlib's level 6: a frame's pixels are long
// runs and repeated lines, which a longer search makes hardly smaller and much slower.
class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, kLevel, Z_DEFLATED, 15, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) fail();
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::string operator()(const std::string& bytes) {
        if (deflateReset(&stream_) != Z_OK || deflateTune(&stream_, 8, 16, 128, 128) != Z_OK) fail();
        out_.resize(deflateBound(&stream_, static_cast<uLong>(bytes.size())));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) fail();
        return std::string(reinterpret_cast<const char*>(out_.data()), stream_.total_out);
    }

private:
    static constexpr int kLevel = 6;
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

// The cells' pixels as a PNG of one bit a pixel, grey (1 white), each line unfiltered, the image
// data compressed; with cells 8 wide, each line is the picture's own bytes.
std::string png_of(const Bytes& now, shared::CellSize cell, const CellRectangle& cells) {
    const int x0 = (cells.first_column - 1) * cell.width;
    const int width = (cells.last_column - cells.first_column + 1) * cell.width;
    const int height = (cells.last_row - cells.first_row + 1) * cell.height;
    const std::vector<int> columns = picture_columns(cell, x0, x0 + width);
    const std::size_t line_bytes = 1 + static_cast<std::size_t>(width + 7) / 8;   // the filter byte first
    std::string lines(line_bytes * static_cast<std::size_t>(height), '\0');
    int made = -1;
    for (int row = 0; row < height; ++row) {
        char* out = lines.data() + line_bytes * static_cast<std::size_t>(row);
        const int line = picture_y((cells.first_row - 1) * cell.height + row, cell);
        if (line == made) {
            std::memcpy(out, out - line_bytes, line_bytes);
            continue;
        }
        made = line;
        if (cell.width == machine::kCellPixels) {
            std::memcpy(out + 1,
                        now.data() + static_cast<std::size_t>(line * view::PixelPicture::kBytesPerLine +
                                                              cells.first_column - 1),
                        line_bytes - 1);
            continue;
        }
        for (int x = 0; x < width; ++x)
            if (picture_lit(now, columns[static_cast<std::size_t>(x)], line))
                out[1 + x / 8] = static_cast<char>(out[1 + x / 8] | 0x80 >> (x % 8));
    }
    std::string header;
    for (const int value : {width, height}) add_u32(header, static_cast<std::uint32_t>(value));
    header += std::string_view("\x01\x00\x00\x00\x00", 5);   // 1 bit, grey, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1a\n");
    add_chunk(png, "IHDR", header);
    add_chunk(png, "IDAT", compressed(lines));
    add_chunk(png, "IEND", {});
    return png;
}

// How an image's pixels go: RGB compressed with zlib, or a PNG of one bit a pixel (which has some
// 60 bytes of its own, so it is the smaller for larger rectangles).
enum class Format : std::uint8_t { Rgb, Png };

std::string pixels_in(Format format, const Bytes& now, shared::CellSize cell, const CellRectangle& cells) {
    return format == Format::Png ? png_of(now, cell, cells) : compressed(pixels_of(now, cell, cells));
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

// The cells' pixels as sent: a PNG, or RGB where that is smaller (only ever for a few cells, where
// the PNG's own bytes count), and how they go.
struct Sent {
    std::string pixels;
    Format format = Format::Png;
};

Sent smallest(const Bytes& now, shared::CellSize cell, const CellRectangle& cells) {
    Sent png{pixels_in(Format::Png, now, cell, cells), Format::Png};
    const auto pixels = static_cast<std::size_t>((cells.last_column - cells.first_column + 1) * cell.width *
                                                 (cells.last_row - cells.first_row + 1) * cell.height);
    if (pixels > kRgbTriedUpTo) return png;
    Sent rgb{pixels_in(Format::Rgb, now, cell, cells), Format::Rgb};
    return rgb.pixels.size() < png.pixels.size() ? rgb : png;
}

// The control keys that say how the pixels of `cells` go.
std::string format_keys(Format format, shared::CellSize cell, const CellRectangle& cells) {
    if (format == Format::Png) return "f=100";
    return "f=24,s=" + std::to_string((cells.last_column - cells.first_column + 1) * cell.width) +
           ",v=" + std::to_string((cells.last_row - cells.first_row + 1) * cell.height) + ",o=z";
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
        const CellRectangle area{1, place.rows, 1, machine::kColumns};
        const Sent sent = smallest(now, cell, area);
        return cursor_move(place.top + 1, place.left + 1) +
               kitty_command("a=T,i=1," + format_keys(sent.format, cell, area) + ",q=2,C=1", sent.pixels);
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
        const Sent sent = smallest(now, cell, cells);
        const std::string control = "a=f,i=1,r=1,x=" + std::to_string((cells.first_column - 1) * cell.width) +
                                    ",y=" + std::to_string((cells.first_row - 1) * cell.height) + "," +
                                    format_keys(sent.format, cell, cells) + ",q=2";
        out += kitty_command(control, sent.pixels);
    }
    return out;
}

}   // namespace host::terminal
