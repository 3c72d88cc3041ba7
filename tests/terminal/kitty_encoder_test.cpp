// The kitty graphics commands of the graphics screen: base64, chunks, and the rows that changed,
// decoded again and compared with the picture.

#include "host/terminal/kitty_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "host/view/pixel_picture.h"
#include "machine/video_memory.h"

namespace {

using host::terminal::base64;
using host::terminal::CellSize;
using host::terminal::kitty_changes;
using host::terminal::kitty_command;
using host::view::PixelPicture;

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

struct Command {
    std::string control;
    std::string payload;   // base64
};

// The graphics commands in `text`, the cursor position before each.
std::vector<std::pair<std::string, Command>> commands(const std::string& text) {
    std::vector<std::pair<std::string, Command>> out;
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
        out.push_back(
            {cursor,
             {text.substr(at + 3, semicolon - at - 3), text.substr(semicolon + 1, end - semicolon - 1)}});
        at = end + 2;
    }
    return out;
}

std::string unbase64(const std::string& text) {
    std::string out;
    int bits = 0, value = 0;
    for (const char c : text) {
        if (c == '=') break;
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        value = value << 6 | static_cast<int>(std::string_view(digits).find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(value >> bits & 0xFF);
        }
    }
    return out;
}

// One image per transmission: its chunks joined, decoded and uncompressed.
struct Image {
    std::string cursor;
    std::string control;
    std::string rgb;
};

std::vector<Image> images(const std::string& text, std::size_t rgb_size) {
    std::vector<Image> out;
    std::string joined;
    for (const auto& [cursor, command] : commands(text)) {
        if (command.control.find("a=T") != std::string::npos) out.push_back({cursor, command.control, ""});
        joined += command.payload;
        EXPECT_LE(command.payload.size(), 4096u);
        const bool more = command.control.find("m=1") != std::string::npos;
        if (!more) {
            const std::string compressed = unbase64(joined);
            std::string rgb(rgb_size, '\0');
            uLongf size = static_cast<uLongf>(rgb_size);
            EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size,
                                 reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
                      Z_OK);
            EXPECT_EQ(size, rgb_size);
            out.back().rgb = rgb;
            joined.clear();
        }
    }
    return out;
}

TEST(KittyEncoder, ALongPayloadGoesInChunksThatSayWhetherMoreFollow) {
    const std::string payload(10000, 'x');   // 13336 base64 characters: four chunks
    const auto sent = commands(kitty_command("a=T,i=3", payload));
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].second.control, "a=T,i=3,m=1");
    EXPECT_EQ(sent[1].second.control, "m=1");
    EXPECT_EQ(sent[2].second.control, "m=1");
    EXPECT_EQ(sent[3].second.control, "m=0");
    std::string joined;
    for (const auto& [cursor, command] : sent) joined += command.payload;
    EXPECT_EQ(joined, base64(payload));
    EXPECT_EQ(commands(kitty_command("a=T,i=3", "abc"))[0].second.control, "a=T,i=3") << "one chunk";
}

machine::VideoMemory drawing() {
    machine::VideoMemory video;
    video.set_mode(machine::ScreenMode::Graphics);
    for (int x = 0; x < machine::kPixelWidth; ++x) video.set_pixel(x, (x * 199) / 639);
    video.write(13, 20, 'K');
    return video;
}

TEST(KittyEncoder, EachChangedRowIsOneImageInItsPlace) {
    const CellSize cell{10, 20};
    machine::VideoMemory video = drawing();
    const PixelPicture first(video);
    const std::size_t row_bytes = 800 * 20 * 3;
    const std::vector<Image> all = images(kitty_changes(nullptr, first.bytes(), cell, 2, 5), row_bytes);
    ASSERT_EQ(all.size(), 25u);
    for (int row = 1; row <= 25; ++row) {
        const Image& image = all[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(image.cursor, std::to_string(2 + row) + ";6");
        EXPECT_EQ(image.control, "a=T,i=" + std::to_string(row) + ",f=24,s=800,v=20,o=z,q=2,C=1" +
                                     (image.control.find("m=1") != std::string::npos ? ",m=1" : ""));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool lit = first.lit(x / 10 * 8 + x % 10 * 8 / 10, (row - 1) * 8 + y * 8 / 20);
                const std::size_t at = static_cast<std::size_t>((y * 800 + x) * 3);
                ASSERT_EQ(image.rgb.substr(at, 3), lit ? "\xff\xff\xff" : std::string(3, '\0'))
                    << "row " << row << " pixel " << x << "," << y;
            }
    }

    // A box edge on line 100 and a pixel on line 7: rows 13 and 1 alone are sent again.
    for (int x = 100; x < 540; ++x) video.set_pixel(x, 100);
    video.set_pixel(600, 7);
    const PixelPicture second(video);
    const std::vector<Image> changed =
        images(kitty_changes(&first.bytes(), second.bytes(), cell, 0, 0), row_bytes);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].cursor, "1;1");
    EXPECT_EQ(changed[0].control.substr(0, 7), "a=T,i=1");
    EXPECT_EQ(changed[1].cursor, "13;1");
    EXPECT_EQ(changed[1].control.substr(0, 8), "a=T,i=13");
    EXPECT_EQ(kitty_changes(&second.bytes(), second.bytes(), cell, 0, 0), "");
}

}   // namespace
