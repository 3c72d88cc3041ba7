#pragma once
// Code page 437, the PC's character set: the Unicode look-alike of every byte, as the screen and the
// printer show it. Bytes 1-31 and 127 are the PC's glyphs for those codes; byte 0 is a blank.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

char32_t unicode_of(std::uint8_t byte);

// The byte whose look-alike is `code_point`, if there is one.
std::optional<std::uint8_t> byte_of(char32_t code_point);

// Appends the UTF-8 bytes of `c`, a character of the Basic Multilingual Plane.
void append_utf8(std::string& out, char32_t c);

// UTF-8 text of the look-alikes of a code page 437 byte string.
std::string to_utf8(std::string_view cp437);

// The code page 437 bytes of UTF-8 text, such as the program's texts, which are written in the
// source as UTF-8 (▒ ▓ ░ ═ and the superscript two among them). Every character must have a byte.
std::string to_cp437(std::string_view utf8);

}   // namespace machine
