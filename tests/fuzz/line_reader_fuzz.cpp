// Random lines into the line reader: the first byte chooses the mix of number and text kinds.
// Every value must come back, and a number read back from its own output format must be itself.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/line_reader.h"
#include "console/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t kinds = data[0];
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    console::LineReader reader(line);
    for (int i = 0; i < 8; ++i) {
        if (kinds >> i & 1) {
            const std::string text = reader.take_text();
            if (text.size() > line.size()) std::abort();
        } else {
            const console::TypedNumber number = reader.take_number();
            if (number.too_large) continue;
            if (!std::isfinite(number.value)) std::abort();
            const std::string shown = console::format_number(number.value);
            console::LineReader again(shown);
            const float back = again.take_number().value;
            if (back != number.value) std::abort();
        }
    }
    return 0;
}
