#include "host/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

constexpr std::size_t kChunk = 4096;   // the protocol's largest chunk of base64 text
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool row_changed(const Bytes* before, const Bytes& now, int row) {
    if (before == nullptr) return true;
    for (int y = (row - 1) * machine::kCellPixels; y < row * machine::kCellPixels; ++y)
        if (line_differs(*before, now, y)) return true;
    return false;
}

// Text row `row` (1-25) as RGB pixels.
std::string row_pixels(const Bytes& now, CellSize cell, int row) {
    const int width = area_width(cell);
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(width * cell.height * 3));
    for (int y = (row - 1) * cell.height; y < row * cell.height; ++y) {
        const int line = picture_y(y, cell);
        for (int x = 0; x < width; ++x)
            rgb.append(3, picture_lit(now, picture_x(x, cell), line) ? '\xff' : '\0');
    }
    return rgb;
}

std::string compressed(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("zlib: non posso comprimere un'immagine");
    out.resize(size);
    return out;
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

std::string kitty_changes(const Bytes* before, const Bytes& now, CellSize cell, int top, int left) {
    std::string out;
    for (int row = 1; row <= machine::kRows; ++row) {
        if (!row_changed(before, now, row)) continue;
        out += "\x1b[" + std::to_string(top + row) + ';' + std::to_string(left + 1) + 'H';
        const std::string control = "a=T,i=" + std::to_string(row) +
                                    ",f=24,s=" + std::to_string(area_width(cell)) +
                                    ",v=" + std::to_string(cell.height) + ",o=z,q=2,C=1";
        out += kitty_command(control, compressed(row_pixels(now, cell, row)));
    }
    return out;
}

}   // namespace host::terminal
