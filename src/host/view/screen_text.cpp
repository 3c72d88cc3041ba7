/*
 * Reads the cells as code page bytes, with 0 as a blank, and converts a row only after trimming
 * it.
 */
#include "host/view/screen_text.h"

#include "machine/code_page_437.h"

namespace host::view {

std::string row_text(const machine::VideoMemory& video, int row) {
    std::string bytes;
    for (int column = 1; column <= machine::kColumns; ++column) {
        const std::uint8_t ch = video.cell(row, column).ch;
        bytes += static_cast<char>(ch == 0 ? ' ' : ch);
    }
    // On a blank row the search gives npos, and npos + 1 wraps to 0, which erases everything.
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return machine::to_utf8(bytes);
}

std::string screen_text(const machine::VideoMemory& video) {
    std::string text;
    for (int row = 1; row <= machine::kRows; ++row) text += row_text(video, row) + "\n";
    return text;
}

}   // namespace host::view
