/*
 * Turns a picture of the screen into the bytes of a P4 file and compares them with the stored
 * golden file. A match, or an update that update_golden carries out, ends the check quietly.
 * Otherwise the actual picture is written out and the test fails, with the differing pixels
 * counted if there was a golden file to compare with.
 */
#include "view/picture_golden.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/golden.h"

namespace testing_support {

namespace {

const std::string kHeader =
    "P4\n" + std::to_string(machine::kPixelWidth) + " " + std::to_string(machine::kPixelHeight) + "\n";

// The differing pixels of two P4 files of the screen's size, and the first of them.
std::string differences(const std::string& expected, const std::string& actual) {
    // Equal sizes and an equal header must come first, as the loop below indexes both strings with
    // the same offsets. The substr drops "P4\n" and the last newline, leaving just the width and
    // height for the message.
    if (expected.size() != actual.size() || expected.compare(0, kHeader.size(), kHeader) != 0)
        return "the golden file is not a " + kHeader.substr(3, kHeader.size() - 4) + " P4 picture";
    int count = 0;
    int first_x = 0, first_y = 0;
    for (int y = 0; y < machine::kPixelHeight; ++y) {
        for (int x = 0; x < machine::kPixelWidth; ++x) {
            // Rows follow each other without padding, eight pixels to a byte: at a width of 640,
            // pixel (9, 1) is number 649, so byte 81 after the header, bit 6.
            const std::size_t at =
                kHeader.size() + static_cast<std::size_t>(y * machine::kPixelWidth + x) / 8;
            if (((expected[at] ^ actual[at]) >> (7 - x % 8) & 1) == 0) continue;
            if (count++ == 0) first_x = x, first_y = y;
        }
    }
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first_x) + ", " +
           std::to_string(first_y) + ")";
}

}   // namespace

std::string pbm_of(const host::view::PixelPicture& picture) {
    // The inversion works on an int, and the cast keeps its low eight bits: 0x40 becomes 0xBF.
    std::string pbm = kHeader;
    // A set bit is black in a PBM file.
    for (const std::uint8_t byte : picture.bytes()) pbm += static_cast<char>(~byte);
    return pbm;
}

void expect_golden_picture(std::string_view name, const host::view::PixelPicture& picture) {
    const std::string actual = pbm_of(picture);
    const std::optional<std::string> expected = golden_bytes(name);
    // An empty optional equals no string, so a missing file goes on to update_golden like a
    // differing one. Comparing first leaves a matching file untouched.
    if (expected == actual || update_golden(name, actual)) return;
    write_new_golden(name, actual);
    if (!expected)
        ADD_FAILURE() << "no golden picture " << golden_path(name) << "; the actual picture is in "
                      << golden_path(name) << ".new";
    else
        ADD_FAILURE() << "golden picture " << golden_path(name) << ": " << differences(*expected, actual)
                      << "; the actual picture is in " << golden_path(name) << ".new";
}

}   // namespace testing_support
