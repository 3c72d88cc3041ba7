#pragma once
// A fixed-size table of singles indexed from 1, (row, column), as every table of the calculations is.

#include <array>
#include <cassert>

#include "console/arith.h"

namespace calc {

template <int Rows, int Columns>
class Table {
public:
    static constexpr int kRows = Rows;
    static constexpr int kColumns = Columns;

    console::Single& operator()(int row, int column) { return cells_[index(row, column)]; }
    const console::Single& operator()(int row, int column) const { return cells_[index(row, column)]; }

private:
    static std::size_t index(int row, int column) {
        assert(row >= 1 && row <= Rows && column >= 1 && column <= Columns);
        return static_cast<std::size_t>((row - 1) * Columns + (column - 1));
    }
    std::array<console::Single, static_cast<std::size_t>(Rows* Columns)> cells_{};
};

}   // namespace calc
