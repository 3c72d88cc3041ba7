/*
 * Repeats a question until the typed count reaches 1, so the caller's loop over the items runs at
 * least once.
 */
#include "calc/count_question.h"

#include <string_view>

#include "console/arith.h"
#include "console/echo.h"
#include "console/location.h"

namespace calc {

namespace {
const console::LocationBase kLocationBase{12000};
}

console::Single ask_count(console::Io& io, const console::Echo& out, std::string_view question) {
    out.show(console::Lines().line(question));
    for (;;) {
        const console::Single count = io.console.ask_number("");
        // 0.5 is refused; 1.5 returns unrounded and gives one pass of i <= count.
        if (count >= 1) return count;
        out.show(console::Lines().line("IL NUMERO DEVE ESSERE ALMENO 1").line(question));
    }
}

}   // namespace calc
