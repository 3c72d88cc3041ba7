/*
 * Takes typed values one at a time from the front of an input line. The calls share one position
 * in the line, and each moves it past what it consumed, so values must be taken in the order
 * typed. Numbers are reduced to a plain digits-and-exponent text that the C library rounds to a
 * single, or read as 16-bit integers after an ampersand; texts may be quoted.
 */
#include "console/line_reader.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace console {

namespace {

constexpr std::size_t kMaxMantissaDigits = 18;
constexpr long kMaxDecimalExponent = 306;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The 99 exceeds every base, so a character that is no digit ends the caller's loop.
int digit_value(char c) {
    if (is_digit(c)) return c - '0';
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
    return 99;
}

// The nearest single to a decimal text of digits and a power of ten ("-1234e-2"). With no decimal
// point in it, the C library reads it alike in every locale and on every platform (glibc,
// mingw-w64's and WebAssembly's C libraries all round correctly); beyond the largest single it
// overflows, below half the smallest one it is a zero of its sign.
TypedNumber nearest_single(const std::string& text) {
    // strtof sets errno only on failure, so an old value must be cleared. ERANGE can also mean
    // underflow; the magnitude test lets only overflow set the flag.
    errno = 0;
    const float value = std::strtof(text.c_str(), nullptr);
    if (errno == ERANGE && (value > 1.0f || value < -1.0f)) return {0.0f, true};
    return {value, false};
}

}   // namespace

void LineReader::skip_blanks() {
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
}

// Takes at most one comma: in "1,,2" the second value finds no digits and comes back as the
// default, and the third is 2.
void LineReader::skip_separator() {
    skip_blanks();
    if (at(',')) {
        ++pos_;
        skip_blanks();
    }
}

bool LineReader::at_end() {
    skip_blanks();
    return pos_ >= line_.size();
}

TypedNumber LineReader::take_number() {
    skip_blanks();
    const TypedNumber number = at('&') ? ampersand() : decimal();
    skip_separator();
    return number;
}

TypedNumber LineReader::decimal() {
    std::string text;
    if (at('+') || at('-')) text += line_[pos_++];
    std::string digits;
    long point_at = -1;   // how many mantissa digits stand before the point
    while (pos_ < line_.size()) {
        const char c = line_[pos_];
        if (is_digit(c)) {
            digits += c;
        } else if (c == '.' && point_at < 0) {
            point_at = static_cast<long>(digits.size());
        } else {
            break;
        }
        ++pos_;
    }
    if (digits.empty()) return {};
    if (point_at < 0) point_at = static_cast<long>(digits.size());

    long exponent = 0;
    if (pos_ < line_.size() && std::string_view("EeDd").find(line_[pos_]) != std::string_view::npos) {
        ++pos_;
        bool negative = false;
        if (at('+') || at('-')) negative = line_[pos_++] == '-';
        if (pos_ >= line_.size() || !is_digit(line_[pos_])) return {};
        // The cap keeps a long exponent from overflowing while its remaining digits are still
        // consumed.
        for (; pos_ < line_.size() && is_digit(line_[pos_]); ++pos_)
            if (exponent < 100000) exponent = exponent * 10 + (line_[pos_] - '0');
        if (negative) exponent = -exponent;
    }
    // Leading and trailing zeros count towards this limit too.
    if (digits.size() > kMaxMantissaDigits) return {};

    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    // The decimal exponent of the first significant digit.
    const long scale = exponent + point_at - static_cast<long>(first) - 1;
    // For "0.05" the digits are 005, point_at is 1 and first is 2, so scale is -2.
    if (scale < -kMaxDecimalExponent || scale > kMaxDecimalExponent) return {};

    text += digits;
    text += 'e';
    // "12.5e1" has digits 125 and point_at 2, giving 1 + 2 - 3 = 0 and the text "125e0".
    text += std::to_string(exponent + point_at - static_cast<long>(digits.size()));
    return nearest_single(text);
}

TypedNumber LineReader::ampersand() {
    ++pos_;
    // Without a base letter the digits are octal: "&17" is 15.
    int base = 8;
    if (pos_ < line_.size()) {
        switch (std::toupper(static_cast<unsigned char>(line_[pos_]))) {
            case 'H':
                base = 16;
                ++pos_;
                break;
            case 'B':
                base = 2;
                ++pos_;
                break;
            case 'O':
            case 'Q':
                base = 8;
                ++pos_;
                break;
            default:
                break;
        }
    }
    long value = 0;
    bool fits = true;
    for (; pos_ < line_.size() && digit_value(line_[pos_]) < base; ++pos_) {
        value = value * base + digit_value(line_[pos_]);
        if (value > 0xFFFF) {
            fits = false;
            // Clamping keeps value small while the loop passes over the remaining digits.
            value = 0xFFFF;
        }
    }
    if (!fits) return {};
    // &HFFFF becomes -1 and &H8000 becomes -32768.
    if (value > 0x7FFF) value -= 0x10000;   // two's complement
    return {static_cast<float>(value), false};
}

std::string LineReader::take_text() {
    skip_blanks();
    std::string text;
    if (at('"')) {
        ++pos_;
        const auto close = line_.find('"', pos_);
        // A missing closing quote lets the text run to the end of the line; commas inside quotes
        // belong to the text.
        const auto end = close == std::string_view::npos ? line_.size() : close;
        text = line_.substr(pos_, end - pos_);
        pos_ = close == std::string_view::npos ? end : close + 1;
        skip_blanks();
    } else {
        const auto comma = line_.find(',', pos_);
        const auto end = comma == std::string_view::npos ? line_.size() : comma;
        // Blanks before the comma stay in an unquoted text.
        text = line_.substr(pos_, end - pos_);
        pos_ = end;
    }
    if (at(',')) ++pos_;
    return text;
}

}   // namespace console
