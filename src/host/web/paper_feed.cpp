/*
 * Translates printed bytes one at a time, with a held CR as the only state between calls.
 */
#include "host/web/paper_feed.h"

#include <string_view>

#include "machine/code_page_437.h"

namespace host::web {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

std::string look_alike(char byte) {
    return machine::to_utf8(std::string_view(&byte, 1));
}

}   // namespace

std::string PaperFeed::feed(std::uint8_t byte) {
    const char ch = static_cast<char>(byte);
    std::string text;
    if (held_cr_) {
        held_cr_ = false;
        if (ch == kLf) return "\n";
        // CR CR LF gives nothing, then the first CR's glyph, then a new line, as the second CR is
        // held in turn.
        text = look_alike(kCr);
    }
    if (ch == kCr)
        held_cr_ = true;
    else
        text += look_alike(ch);
    return text;
}

std::string PaperFeed::finish() {
    if (!held_cr_) return {};
    held_cr_ = false;
    return look_alike(kCr);
}

}   // namespace host::web
