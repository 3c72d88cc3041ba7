#include "host/view/screen_text.h"

#include "machine/code_page_437.h"

namespace host::view {

std::array<std::string, machine::kRows> screen_rows(const machine::VideoMemory& video) {
    std::array<std::string, machine::kRows> rows;
    for (int row = 1; row <= machine::kRows; ++row) {
        std::string bytes;
        for (int column = 1; column <= machine::kColumns; ++column) {
            const std::uint8_t ch = video.cell(row, column).ch;
            bytes += static_cast<char>(ch == 0 ? ' ' : ch);
        }
        bytes.erase(bytes.find_last_not_of(' ') + 1);
        rows[static_cast<std::size_t>(row - 1)] = machine::to_utf8(bytes);
    }
    return rows;
}

}   // namespace host::view
