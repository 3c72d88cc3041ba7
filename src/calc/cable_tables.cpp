#include "calc/cable_tables.h"

namespace calc {

using console::single;

void load_cable_tables(CableTables& tables, DataTable& data, console::Single K, std::size_t first_item) {
    data.restore(first_item);
    for (int row = 1; row <= VoltageTable::kRows; ++row)
        for (int column = 1; column <= VoltageTable::kColumns; ++column)
            tables.voltage(row, column) = data.read();
    for (int row = 1; row <= AmpacityTable::kRows; ++row)
        for (int column = 1; column <= AmpacityTable::kColumns; ++column) {
            auto& cell = tables.ampacity(row, column);
            cell = data.read();
            cell = single(K * cell);
        }
    for (int row = 1; row <= ImpedanceTable::kRows; ++row)
        for (int column = 1; column <= ImpedanceTable::kColumns; ++column) {
            auto& cell = tables.impedance(row, column);
            cell = data.read();
            cell = single(cell / 100);
        }
}

std::optional<int> voltage_class(const CableTables& tables, console::Single V) {
    for (int j = 1; j <= kVoltageClasses; ++j)
        if (tables.voltage(1, j) == V) return j;
    return std::nullopt;
}

std::optional<int> first_row_carrying(const CableTables& tables, int j, console::Single current) {
    for (int i = 1; i <= kSectionRows; ++i)
        if (tables.ampacity(i, 1 + j) > current) return i;
    return std::nullopt;
}

}   // namespace calc
