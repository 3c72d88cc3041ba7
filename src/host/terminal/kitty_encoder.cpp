/*
 * Encodes the picture as a single kitty image with id 1. With no earlier picture, kitty_changes
 * places the cursor and sends the whole area; otherwise it sends an edit of that image for each
 * rectangle changed_cells returns. Either way pixels_of scales the cells to RGB, compressed
 * shrinks them, and kitty_command codes them in base64 and cuts the text into chunks. An edit
 * relies on the image already being on the terminal, so `before` must be null after a delete.
 */
#include "host/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "host/terminal/changed_cells.h"

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

constexpr std::size_t kChunk = 4096;     // the protocol's largest chunk of base64 text
constexpr std::size_t kEditBytes = 60;   // an edit's control keys, about
constexpr int kFastest = 1;              // zlib's levels
constexpr int kSmallest = 9;
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The cells' pixels, RGB, the top line first.
std::string pixels_of(const Bytes& now, CellSize cell, const CellRectangle& cells) {
    // Columns count from 1 and x1 is exclusive: with cells 10 wide, columns 3 to 5 give x from 20
    // up to 50.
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
    // The worst case for this many bytes, so compress2 has room enough; it then sets `size` to the
    // bytes really used, and the string is cut to that.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), level) != Z_OK)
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
        // Three bytes make 24 bits, cut into four 6-bit digits, with = for those no input byte
        // reaches: "M" (0x4D) gives 19 and 16, so "TQ==". The casts to uint8_t keep a negative
        // char from setting the bits above.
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
    // Runs once even for an empty payload, so a command of control keys alone is still sent.
    do {
        const std::size_t length = std::min(kChunk, text.size() - at);
        const bool more = at + length < text.size();
        out += "\x1b_G";
        // The control keys go in the first chunk, and later ones carry just m, which is 0 on the
        // last. A text of 5000 characters goes as 4096 with m=1 and 904 with m=0.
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
    if (before == nullptr) {
        const CellRectangle area{1, machine::kRows, 1, machine::kColumns};
        // The image lands at the cursor, whose position the terminal counts from 1. The caller has
        // to put the cursor back.
        return "\x1b[" + std::to_string(top + 1) + ';' + std::to_string(left + 1) + 'H' +
               kitty_command("a=T,i=1,f=24,s=" + std::to_string(area_width(cell)) +
                                 ",v=" + std::to_string(area_height(cell)) + ",o=z,q=2,C=1",
                             compressed(pixels_of(now, cell, area), kSmallest));
    }
    // Which rectangles to join is judged by their size compressed fast, each judged once.
    std::map<CellRectangle, std::size_t> judged;
    const auto cost = [&](const CellRectangle& cells) {
        auto found = judged.find(cells);
        // changed_cells may ask for the same rectangle several times in a frame, and each answer
        // costs a compression.
        if (found == judged.end())
            found = judged.emplace(cells, compressed(pixels_of(now, cell, cells), kFastest).size()).first;
        // Base64 makes 4 characters of 3 bytes: 300 compressed bytes count as 400 + 60 = 460.
        return found->second * 4 / 3 + kEditBytes;
    };
    std::string out;
    for (const CellRectangle& cells : changed_cells(before, now, cost)) {
        // x and y are pixels from the image's own corner, so `top` and `left` play no part in an
        // edit.
        const std::string control =
            "a=f,i=1,r=1,x=" + std::to_string((cells.first_column - 1) * cell.width) +
            ",y=" + std::to_string((cells.first_row - 1) * cell.height) +
            ",s=" + std::to_string((cells.last_column - cells.first_column + 1) * cell.width) +
            ",v=" + std::to_string((cells.last_row - cells.first_row + 1) * cell.height) + ",f=24,o=z,q=2";
        // Compressed anew at the smallest level, since the fast result was kept only as a size.
        out += kitty_command(control, compressed(pixels_of(now, cell, cells), kSmallest));
    }
    return out;
}

}   // namespace host::terminal
