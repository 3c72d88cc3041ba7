#pragma once
// The printer's bytes as the paper panel shows them: the UTF-8 look-alikes of code page 437, with
// the printer's line end, CR LF, as one new line. A CR is held back until the next byte tells
// whether it ends a line; a CR on its own shows its code page glyph, like every other byte.

#include <cstdint>
#include <string>

namespace host::web {

class PaperFeed {
public:
    // The text that `byte` adds to the paper (empty while a CR is held back).
    std::string feed(std::uint8_t byte);
    // The text still held back when the job ends.
    std::string finish();

private:
    bool held_cr_ = false;
};

}   // namespace host::web
