// The kitty graphics commands of the graphics screen: base64, chunks, and the rows that changed,
// decoded again and compared with the picture.

#include "host/terminal/pixels/kitty_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/view/pixel_picture.h"
#include "machine/video_memory.h"

namespace {

using host::shared::CellSize;
using host::terminal::base64;
using host::terminal::kitty_changes;
using host::terminal::kitty_command;
using host::view::PixelPicture;

// The lengths 0 to 6 cover each remainder of a division by three, and so no, one and two padding
// signs. The last case needs its explicit length because a view made from the bare literal would
// end at its leading zero byte; its bytes 00 FF FE split into the digits 0, 15, 63 and 62, which
// brings in the two signs after the digits and letters.
TEST(KittyEncoder, Base64AsRfc4648Writes) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string_view("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(base64(bytes), text) << text;
}

// One escape sequence cut at its semicolon: the keys after the introducer, and the data up to the
// terminator.
struct Command {
    std::string control;
    std::string payload;   // base64
};

// The graphics commands in `text`, the cursor position before each.
std::vector<std::pair<std::string, Command>> commands(const std::string& text) {
    std::vector<std::pair<std::string, Command>> out;
    // Kept from one command to the next, so the later chunks of an image carry the position its
    // first chunk had.
    std::string cursor;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, 2, "\x1b[") == 0) {
            const std::size_t end = text.find('H', at);
            cursor = text.substr(at + 2, end - at - 2);
            at = end + 1;
            continue;
        }
        EXPECT_EQ(text.compare(at, 3, "\x1b_G"), 0) << at;
        const std::size_t semicolon = text.find(';', at);
        const std::size_t end = text.find("\x1b\\", at);
        // For "\x1b_Ga=T;QUJD\x1b\\" at 0 the semicolon is at 6 and the terminator at 11: the
        // control is the 3 characters from 3, the payload the 4 from 7, and the next sequence
        // starts at 13.
        out.push_back(
            {cursor,
             {text.substr(at + 3, semicolon - at - 3), text.substr(semicolon + 1, end - semicolon - 1)}});
        at = end + 2;
    }
    return out;
}

std::string unbase64(const std::string& text) {
    std::string out;
    // `bits` counts the low bits of `value` not yet written out. It is at most 12, so older bits
    // may stay above them or be shifted out at the top.
    int bits = 0, value = 0;
    for (const char c : text) {
        if (c == '=') break;
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        value = value << 6 | static_cast<int>(std::string_view(digits).find(c));
        bits += 6;
        if (bits >= 8) {
            // The oldest 8 waiting bits go out and the mask drops those written before. "Zg=="
            // gives 25 and 32, so value is 1632 with 12 bits; shifted right by 4 that is 102, 'f',
            // and the 4 bits left over are dropped at the '='.
            bits -= 8;
            out += static_cast<char>(value >> bits & 0xFF);
        }
    }
    return out;
}

// The value of `key` in a command's control keys, -1 when it is not there.
int value_of(const std::string& control, const std::string& key) {
    // The comma put in front lets the first key match like the others, and keeps a key from
    // matching the end of a longer one. It also shifts the text by one, so the comma's place here
    // is the key's own place in `control`: "r" in "a=f,r=1" is found at 4, and its number starts
    // at 4 + 1 + 1 = 6. The value must be a number, since std::stoi throws on a letter such as the
    // T of a=T.
    const std::size_t at = ("," + control).find("," + key + "=");
    return at == std::string::npos ? -1 : std::stoi(control.substr(at + key.size() + 1));
}

// The RGB pixels of a transmission's data (`data`: decoded from base64), as its control keys say
// they are sent: zlib-compressed RGB of s x v pixels, or a PNG of one bit a pixel, grey, its lines
// unfiltered. Sets `width` and `height`.
std::string rgb_of(const std::string& control, const std::string& data, int& width, int& height) {
    if (value_of(control, "f") == 24) {
        EXPECT_NE(control.find("o=z"), std::string::npos) << control;
        width = value_of(control, "s");
        height = value_of(control, "v");
        // The buffer has exactly the size the keys promise: longer data makes uncompress fail, and
        // shorter data shows in the size it hands back.
        std::string rgb(static_cast<std::size_t>(width * height * 3), '\0');
        uLongf size = static_cast<uLongf>(rgb.size());
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size,
                             reinterpret_cast<const Bytef*>(data.data()), data.size()),
                  Z_OK);
        EXPECT_EQ(size, rgb.size());
        return rgb;
    }
    EXPECT_EQ(value_of(control, "f"), 100) << control;
    EXPECT_EQ(data.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << "a PNG";
    // PNG numbers are big-endian. The cast to unsigned char comes first because a plain char may
    // be signed, and a byte from 0x80 up would then fill the higher bits with ones.
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8 |
               static_cast<unsigned char>(data[at + 3]);
    };
    std::string idat;
    bool ended = false;
    // From behind the 8-byte signature, chunk by chunk: length, type, body and checksum, 12 bytes
    // besides the body.
    for (std::size_t at = 8; at + 12 <= data.size();) {
        const std::uint32_t length = u32(at);
        const std::string type = data.substr(at + 4, 4);
        const std::string body = data.substr(at + 8, length);
        // The checksum covers the type and the body but not the length, hence the start at +4 and
        // the 4 bytes more.
        EXPECT_EQ(u32(at + 8 + length), crc32(0, reinterpret_cast<const Bytef*>(data.data() + at + 4),
                                              static_cast<uInt>(length + 4)))
            << type;
        if (type == "IHDR") {
            width = static_cast<int>(u32(at + 8));
            height = static_cast<int>(u32(at + 12));
            // The five bytes after width and height: bit depth, colour type, compression, filter
            // method and interlacing. The length is given because the literal holds zero bytes.
            EXPECT_EQ(body.substr(8), std::string("\x01\x00\x00\x00\x00", 5))
                << "1 bit, grey, not interlaced";
        } else if (type == "IDAT") {
            // The IDAT bodies are pieces of one zlib stream, so they are joined before
            // uncompressing.
            idat += body;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    EXPECT_TRUE(ended);
    // Each line is a filter byte and then its pixels packed eight to a byte, rounded up: 800
    // pixels take 101 bytes.
    const std::size_t stride = static_cast<std::size_t>((width + 7) / 8 + 1);
    std::string lines(stride * static_cast<std::size_t>(height), '\0');
    uLongf size = static_cast<uLongf>(lines.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(lines.data()), &size,
                         reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
              Z_OK);
    EXPECT_EQ(size, lines.size());
    std::string rgb;
    for (int y = 0; y < height; ++y) {
        const std::size_t line = static_cast<std::size_t>(y) * stride;
        EXPECT_EQ(lines[line], '\0') << "unfiltered";
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of the line's second pixel
            // byte.
            const bool lit = (static_cast<unsigned char>(lines[line + 1 + static_cast<std::size_t>(x / 8)]) >>
                                  (7 - x % 8) &
                              1) != 0;
            // Widened to three equal bytes, so that both formats compare alike.
            rgb.append(3, lit ? '\xff' : '\0');
        }
    }
    return rgb;
}

// One image per transmission: its chunks joined, decoded and uncompressed, with its size.
struct Image {
    std::string cursor;
    std::string control;
    std::string rgb;
    int width = 0;
    int height = 0;
};

// A command with an `a` key starts an image and one without it continues the last, so the text
// must begin with an `a` key. The payloads are joined until a command without m=1, then decoded in
// one go by the keys of the image's first command.
std::vector<Image> images(const std::string& text) {
    std::vector<Image> out;
    std::string joined;
    for (const auto& [cursor, command] : commands(text)) {
        if (command.control.find("a=") != std::string::npos)
            out.push_back({cursor, command.control, "", 0, 0});
        joined += command.payload;
        EXPECT_LE(command.payload.size(), 4096u);
        if (command.control.find("m=1") != std::string::npos) continue;
        Image& image = out.back();
        image.rgb = rgb_of(image.control, unbase64(joined), image.width, image.height);
        joined.clear();
    }
    return out;
}

TEST(KittyEncoder, ALongPayloadGoesInChunksThatSayWhetherMoreFollow) {
    const std::string payload(10000, 'x');   // 13336 base64 characters: four chunks
    const auto sent = commands(kitty_command("a=T,i=3", payload));
    // Stops the test here on a wrong count, as the lines below index four commands.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].second.control, "a=T,i=3,m=1");
    EXPECT_EQ(sent[1].second.control, "m=1");
    EXPECT_EQ(sent[2].second.control, "m=1");
    EXPECT_EQ(sent[3].second.control, "m=0");
    std::string joined;
    for (const auto& [cursor, command] : sent) joined += command.payload;
    EXPECT_EQ(joined, base64(payload));
    // A payload that fits one command carries no `m` key at all, not m=0.
    EXPECT_EQ(commands(kitty_command("a=T,i=3", "abc"))[0].second.control, "a=T,i=3") << "one chunk";
}

machine::VideoMemory drawing() {
    machine::VideoMemory video;
    video.set_mode(machine::ScreenMode::Graphics);
    for (int x = 0; x < machine::kPixelWidth; ++x) video.set_pixel(x, (x * 199) / 639);
    video.write(13, 20, 'K');
    return video;
}

TEST(KittyEncoder, TheAreaIsOneImageAndAChangeEditsItsChangedCells) {
    const CellSize cell{10, 20};
    machine::VideoMemory video = drawing();
    const PixelPicture first(video);
    const std::vector<Image> all = images(kitty_changes(nullptr, first.bytes(), cell, {2, 5, 30}));
    ASSERT_EQ(all.size(), 1u);
    // Cursor positions count from 1, so the area's place 2, 5 becomes row 3, column 6.
    EXPECT_EQ(all[0].cursor, "3;6");
    // Cuts off the chunk key if there is one, so the check holds however many chunks the image
    // takes.
    const std::string control = all[0].control.substr(0, all[0].control.find(",m="));
    EXPECT_EQ(control, "a=T,i=1,f=100,q=2,C=1");
    ASSERT_EQ(all[0].width, 800);
    ASSERT_EQ(all[0].height, 500);
    // Stands for the image the terminal holds: the edits below are written into it, and it is then
    // compared with the second picture.
    std::string shown = all[0].rgb;
    // An ASSERT in a lambda leaves only the lambda: the first wrong pixel ends this comparison,
    // and the test goes on.
    const auto expect_shows = [&](const PixelPicture& picture) {
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 800; ++x) {
                // The cell's picture pixel, scaled down by whole division: x = 13 is pixel 3 of
                // cell 1 and shows picture column 8 + 3 * 8 / 10 = 10. Across a cell of 10 the
                // columns shown are 0 0 1 2 3 4 4 5 6 7.
                const bool lit = picture.lit(x / 10 * 8 + x % 10 * 8 / 10, y / 20 * 8 + y % 20 * 8 / 20);
                const std::size_t at = static_cast<std::size_t>((y * 800 + x) * 3);
                ASSERT_EQ(shown.substr(at, 3), lit ? "\xff\xff\xff" : std::string(3, '\0')) << x << "," << y;
            }
    };
    expect_shows(first);

    // A box edge on line 100 (row 13), a pixel on line 7 (row 1) and a block of lines on rows 17 to
    // 21: edits of those cells alone, each laid into the image where it says, and only of the pixel
    // rows from the first to the last that show a changed line.
    for (int x = 100; x < 540; ++x) video.set_pixel(x, 100);
    video.set_pixel(600, 7);
    // Every second line only: the unlit lines between them still belong to the one edit, which
    // runs from its first changed line to its last.
    for (int y = 130; y < 168; y += 2)
        for (int x = 40; x < 600; ++x) video.set_pixel(x, y);
    const PixelPicture second(video);
    const std::string change = kitty_changes(&first.bytes(), second.bytes(), cell, {2, 5, 30});
    ASSERT_FALSE(change.empty());
    EXPECT_EQ(change.find("\x1b["), std::string::npos) << "an edit does not move the cursor";
    long edited_pixels = 0;
    std::map<int, int> formats;
    std::map<int, int> heights;   // of the edits, by their first pixel row
    for (const Image& edit : images(change)) {
        EXPECT_EQ(edit.control.rfind("a=f,", 0), 0u) << edit.control;
        EXPECT_EQ(value_of(edit.control, "i"), 1);
        EXPECT_EQ(value_of(edit.control, "r"), 1) << "the image's own frame";
        EXPECT_EQ(value_of(edit.control, "q"), 2);
        ++formats[value_of(edit.control, "f")];
        const int x0 = value_of(edit.control, "x"), y0 = value_of(edit.control, "y");
        ASSERT_TRUE(x0 % 10 == 0 && edit.width % 10 == 0) << "whole cells across";
        // Keeps the row copy below inside the image's 500 rows.
        ASSERT_TRUE(y0 >= 0 && edit.height > 0 && y0 + edit.height <= 500) << y0 << "+" << edit.height;
        edited_pixels += static_cast<long>(edit.width) * edit.height;
        heights[y0] = edit.height;
        // Copies the edit row by row, three bytes a pixel; source and target are equally long, so
        // `shown` keeps its size.
        for (int y = 0; y < edit.height; ++y)
            shown.replace(static_cast<std::size_t>(((y0 + y) * 800 + x0) * 3),
                          static_cast<std::size_t>(edit.width * 3), edit.rgb,
                          static_cast<std::size_t>(y * edit.width * 3),
                          static_cast<std::size_t>(edit.width * 3));
    }
    expect_shows(second);
    // `heights` has one entry for each first row, so equal counts also show that no two edits
    // start on the same row.
    EXPECT_EQ(formats, (std::map<int, int>{{100, static_cast<int>(heights.size())}})) << "PNGs";
    // In cells 20 rows high, line 7 (the last of row 1) shows on the cell's pixel rows 18 and 19;
    // line 100 (line 4 of row 13) on its rows 10 to 12; lines 130 to 166 from row 5 of row 17 (its
    // line 2) to row 17 of row 21 (its line 6).
    EXPECT_EQ(heights, (std::map<int, int>{{18, 2}, {250, 3}, {325, 93}}));
    // The changed cells come to 700 x 93 + 560 x 3 + 10 x 2 = 66800 pixels, under the limit of
    // 100000.
    EXPECT_LT(edited_pixels, 800L * 500 / 4) << "the changed cells, not the area";
    EXPECT_LT(change.size(), kitty_changes(nullptr, second.bytes(), cell, {2, 5, 30}).size());
    // Equal pictures give an empty text, without even a cursor move.
    EXPECT_EQ(kitty_changes(&second.bytes(), second.bytes(), cell, {0, 0, 25}), "");
}

}   // namespace
