#pragma once
// What the Console and the Printer have in common: texts and numbers with the line-end-first rule,
// and the 14-column print zones. A channel ends a line by its own means.

#include <string_view>

#include "console/arith.h"

namespace console {

inline constexpr int kLineWidth = 80;
inline constexpr int kZoneWidth = 14;

class Channel {
public:
    // A text that would pass column 80 starts on a new line; an empty text writes nothing.
    void print_text(std::string_view text, const Where& where = Where::current());
    // The number in the numeric output format; infinite or undefined: error 6.
    void print_number(Single value, const Where& where = Where::current());
    // To the start of the next print zone, or a line end from column 57 on.
    void next_zone(const Where& where = Where::current());
    virtual void new_line(const Where& where = Where::current()) = 0;

protected:
    ~Channel() = default;
    virtual int column() const = 0;   // counted from 1
    virtual void put(unsigned char ch, const Where& where) = 0;
    // A pending break request ends the program here (print_text and print_number start with it).
    virtual void honour_break() = 0;

private:
    void write(std::string_view text, const Where& where);
};

}   // namespace console
