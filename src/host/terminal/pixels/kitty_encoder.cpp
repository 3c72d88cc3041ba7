#include "host/terminal/pixels/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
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
constexpr int kFastest = 1;              // zlib's levels
constexpr int kSmallest = 9;
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The cells' pixels, RGB, the top line first.
std::string pixels_of(const Bytes& now, shared::CellSize cell, const CellRectangle& cells) {
    const int x0 = (cells.first_column - 1) * cell.width;
    const int x1 = cells.last_column * cell.width;
    std::string rgb;
    rgb.reserve(
        static_cast<std::size_t>((x1 - x0) * (cells.last_row - cells.first_row + 1) * cell.height * 3));
    for (int y = (cells.first_row - 1) * cell.height; y < cells.last_row * cell.height; ++y) {
        const int line = picture_y(y, cell);
        for (int x = x0; x < x1; ++x)
            rgb.append(3, picture_lit(now, picture_x(x, cell), line) ? '\xff' : '\0');
    }
    return rgb;
}

// `level`: zlib's, 1 (fastest) to 9 (smallest).
std::string compressed(const std::string& bytes, int level) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), level) != Z_OK)
        throw std::runtime_error("zlib: non posso comprimere un'immagine");
    out.resize(size);
    return out;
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
// data compressed smallest; the lines of whole cells are one byte a cell when cells are 8 wide.
std::string png_of(const Bytes& now, shared::CellSize cell, const CellRectangle& cells, int level) {
    const int x0 = (cells.first_column - 1) * cell.width;
    const int width = (cells.last_column - cells.first_column + 1) * cell.width;
    const int height = (cells.last_row - cells.first_row + 1) * cell.height;
    std::string lines;
    for (int y = (cells.first_row - 1) * cell.height; y < cells.last_row * cell.height; ++y) {
        lines += '\0';   // no filter
        const int line = picture_y(y, cell);
        for (int x = 0; x < width; x += 8) {
            std::uint8_t byte = 0;
            for (int k = 0; k < 8 && x + k < width; ++k)
                if (picture_lit(now, picture_x(x0 + x + k, cell), line))
                    byte |= static_cast<std::uint8_t>(0x80 >> k);
            lines += static_cast<char>(byte);
        }
    }
    std::string header;
    for (const int value : {width, height}) add_u32(header, static_cast<std::uint32_t>(value));
    header += std::string_view("\x01\x00\x00\x00\x00", 5);   // 1 bit, grey, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1a\n");
    add_chunk(png, "IHDR", header);
    add_chunk(png, "IDAT", compressed(lines, level));
    add_chunk(png, "IEND", {});
    return png;
}

// How an image's pixels go: RGB compressed with zlib, or a PNG of one bit a pixel (which has some
// 60 bytes of its own, so it is the smaller for larger rectangles).
enum class Format : std::uint8_t { Rgb, Png };

std::string pixels_in(Format format, const Bytes& now, shared::CellSize cell, const CellRectangle& cells,
                      int level) {
    return format == Format::Png ? png_of(now, cell, cells, level)
                                 : compressed(pixels_of(now, cell, cells), level);
}

// The smaller of the two compressed fast, and its size: what the cells cost, and how they go.
struct Judged {
    std::size_t bytes = 0;
    Format format = Format::Rgb;
};

Judged judged(const Bytes& now, shared::CellSize cell, const CellRectangle& cells) {
    const std::size_t rgb = pixels_in(Format::Rgb, now, cell, cells, kFastest).size();
    const std::size_t png = pixels_in(Format::Png, now, cell, cells, kFastest).size();
    return png < rgb ? Judged{png, Format::Png} : Judged{rgb, Format::Rgb};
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

std::string kitty_changes(const Bytes* before, const Bytes& now, shared::CellSize cell, int top, int left) {
    if (before == nullptr) {
        const CellRectangle area{1, machine::kRows, 1, machine::kColumns};
        const Format format = judged(now, cell, area).format;
        return cursor_move(top + 1, left + 1) +
               kitty_command("a=T,i=1," + format_keys(format, cell, area) + ",q=2,C=1",
                             pixels_in(format, now, cell, area, kSmallest));
    }
    // Which rectangles to join, and how each goes, is judged by their size compressed fast, each
    // judged once; what is sent is compressed smallest.
    std::map<CellRectangle, Judged> judgements;
    const auto judgement = [&](const CellRectangle& cells) {
        auto found = judgements.find(cells);
        if (found == judgements.end()) found = judgements.emplace(cells, judged(now, cell, cells)).first;
        return found->second;
    };
    const auto cost = [&](const CellRectangle& cells) { return judgement(cells).bytes * 4 / 3 + kEditBytes; };
    std::string out;
    for (const CellRectangle& cells : changed_cells(before, now, cost)) {
        const Format format = judgement(cells).format;
        const std::string control = "a=f,i=1,r=1,x=" + std::to_string((cells.first_column - 1) * cell.width) +
                                    ",y=" + std::to_string((cells.first_row - 1) * cell.height) + "," +
                                    format_keys(format, cell, cells) + ",q=2";
        out += kitty_command(control, pixels_in(format, now, cell, cells, kSmallest));
    }
    return out;
}

}   // namespace host::terminal
