#pragma once
// The program's built-in numeric items, read one after the other from a read position: two identical
// copies of the cable items (from item 0 for the line with the load at its end, from item 147 for the
// radial line) and the motor items from item 294. Each item is a decimal text that becomes a single
// by the same conversion as a typed number.

#include <cstddef>
#include <span>
#include <string_view>

#include "console/arith.h"
#include "console/location.h"

namespace calc {

inline constexpr std::size_t kCableItemCount = 147;
inline constexpr std::size_t kLineEndCableItems = 0;
inline constexpr std::size_t kRadialCableItems = 147;
inline constexpr std::size_t kMotorItems = 294;

// All 368 items, in order.
std::span<const std::string_view> program_items();

class DataTable {
public:
    DataTable() : DataTable(program_items()) {}
    explicit DataTable(std::span<const std::string_view> items) : items_(items) {}

    void restore(std::size_t item) { position_ = item; }
    std::size_t position() const { return position_; }
    // The item at the read position, which then advances. Past the last item: error 4; an item
    // that is not a number: error 2.
    console::Single read(const console::Where& where = console::Where::current());

private:
    std::span<const std::string_view> items_;
    std::size_t position_ = 0;
};

}   // namespace calc
