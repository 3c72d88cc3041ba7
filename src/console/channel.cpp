/*
 * Places texts and numbers on a line of 80 columns, using the column, put and new_line of the
 * derived channel.
 */
#include "console/channel.h"

#include <cmath>

#include "console/number_format.h"

namespace console {

void Channel::write(std::string_view text, const Where& where) {
    if (text.empty()) return;
    // From column 75, six characters still fit and seven start a new line.
    if (column() - 1 + static_cast<int>(text.size()) > kLineWidth) new_line(where);
    for (const char ch : text) put(static_cast<unsigned char>(ch), where);
}

void Channel::print_text(std::string_view text, const Where& where) {
    honour_break();
    write(text, where);
}

void Channel::print_number(Single value, const Where& where) {
    honour_break();
    if (!std::isfinite(value.value())) fail(kOverflow, where);
    write(format_number(value.value()), where);
}

void Channel::next_zone(const Where& where) {
    const int c = column() - 1;
    const int gap = kZoneWidth - c % kZoneWidth;
    // From column 56 the gap is 1 and leads to column 57; from 57 it would be 14, and 56 + 14 + 14
    // passes 80, so the line ends.
    if (c + gap + kZoneWidth >= kLineWidth) {
        new_line(where);
        return;
    }
    for (int i = 0; i < gap; ++i) put(' ', where);
}

}   // namespace console
