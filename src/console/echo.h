#pragma once
// The one way a calculation writes. A piece of its dialogue is built as Lines, then shown on the
// Console; its results and the values typed also go, the same, to the Printer when printing was
// chosen at its opening. A piece is written whole on the Console before the Printer gets it, so a
// printer failure finds the screen already showing it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/arith.h"
#include "console/channel.h"
#include "console/io.h"
#include "console/location.h"

namespace console {

// Texts, numbers, print zones and line ends, each written later with the location of the place
// that added it.
class Lines {
public:
    Lines& text(std::string_view text, const Where& where = Where::current());
    Lines& number(Single value, const Where& where = Where::current());
    Lines& zone(const Where& where = Where::current());
    Lines& end(const Where& where = Where::current());
    // A text, then a line end.
    Lines& line(std::string_view text, const Where& where = Where::current());
    // One line each.
    Lines& lines(std::span<const std::string_view> texts, const Where& where = Where::current());
    // A label, the value and its unit (written even when empty), then a line end.
    Lines& value(std::string_view label, Single value, std::string_view unit = "",
                 const Where& where = Where::current());

    void write(Channel& out) const;

private:
    enum class Kind { Text, Number, Zone, End };
    struct Step {
        Kind kind;
        std::string text;
        Single number;
        Where where;
    };
    std::vector<Step> steps_;
};

class Echo {
public:
    Echo(Io& io, bool printing) : io_(io), printing_(printing) {}

    // On the Console only: the questions, hints and notices.
    void show(const Lines& lines) const { lines.write(io_.console); }
    // On the Console, then the same on the Printer when printing.
    void show_and_print(const Lines& lines) const {
        show(lines);
        print(lines);
    }
    // On the Printer only, when printing: the values typed, and what only the Printer gets.
    void print(const Lines& lines) const {
        if (printing_) lines.write(io_.printer);
    }

private:
    Io& io_;
    bool printing_;
};

}   // namespace console
