/*
 * Decodes UTF-8 text one character at a time, looks up each code point's code page 437 byte and
 * appends it to the result.
 */
#include "console/cp437.h"

#include <cassert>

#include "machine/code_page_437.h"

namespace console {

std::string cp437(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For ═
        // (E2 95 90) that is 2, then 0x95, then 0x2550.
        char32_t code_point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            code_point = (code_point << 6) |
                         (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        const auto byte = machine::byte_of(code_point);
        assert(byte.has_value());
        // Without assertions, a character that has no byte comes out as '?'.
        out += static_cast<char>(byte.value_or('?'));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}   // namespace console
