/*
 * Converts the bytes one at a time, held_cr_ being the only state that changes between calls to
 * feed. finish must follow the last byte, or a trailing CR is lost.
 */
#include "host/view/printed_text.h"

#include "machine/code_page_437.h"

namespace host::view {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

void append_look_alike(std::string& text, char byte) {
    text += machine::to_utf8(std::string_view(&byte, 1));
}

}   // namespace

void PrintedText::feed(std::uint8_t byte, std::string& text) {
    const char ch = static_cast<char>(byte);
    if (held_cr_) {
        held_cr_ = false;
        if (ch == kLf) {
            text += line_end_;
            return;
        }
        // The held CR ended no line, so its glyph goes out before the current byte is looked at:
        // CR CR LF gives one glyph, then one line end.
        append_look_alike(text, kCr);
    }
    if (ch == kCr)
        held_cr_ = true;
    else
        append_look_alike(text, ch);
}

void PrintedText::finish(std::string& text) {
    if (!held_cr_) return;
    held_cr_ = false;
    append_look_alike(text, kCr);
}

std::string printed_text(std::string_view bytes, std::string_view line_end) {
    PrintedText printed(line_end);
    std::string text;
    for (const char byte : bytes) printed.feed(static_cast<std::uint8_t>(byte), text);
    printed.finish(text);
    return text;
}

}   // namespace host::view
