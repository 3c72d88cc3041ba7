/*
 * Passes bytes below 0x20 and 0x7F through unchanged and converts the others from code page 437 to
 * UTF-8.
 */
#include "host/terminal/printed_text.h"

#include <string_view>

#include "machine/code_page_437.h"

namespace host::terminal {

void append_printed(std::string& text, std::uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F)
        text += static_cast<char>(byte);
    else
        text += machine::to_utf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

}   // namespace host::terminal
