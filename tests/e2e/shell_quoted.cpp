#include "e2e/shell_quoted.h"

namespace e2e {

std::string shell_quoted(std::string_view text) {
    std::string out = "'";
    for (const char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

}   // namespace e2e
