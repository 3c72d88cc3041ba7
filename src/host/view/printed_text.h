#pragma once
// The printer's bytes as text: the UTF-8 look-alikes of code page 437, the same as the screen's, with
// the printer's line end, CR LF, as the back end's own line end. A CR is held back until the next
// byte tells whether it ends a line; a CR or LF on its own shows its code page glyph, like every
// other byte.

#include <cstdint>
#include <string>
#include <string_view>

namespace host::view {

class PrintedText {
public:
    // `line_end`: what CR LF becomes ("\r\n" for a printer or a file, "\n" for a page's panel).
    explicit PrintedText(std::string_view line_end) : line_end_(line_end) {}

    // Appends to `text` what `byte` adds (nothing while a CR is held back).
    void feed(std::uint8_t byte, std::string& text);
    // Appends the text still held back when the job ends.
    void finish(std::string& text);

private:
    std::string line_end_;
    bool held_cr_ = false;
};

// The text of a whole job.
std::string printed_text(std::string_view bytes, std::string_view line_end);

}   // namespace host::view
