/*
 * Loads the cable tables from the data items and looks up classes and section rows in them. The
 * loader moves the read position to the first item, then fills voltage, ampacity and impedance in
 * that order, which must match the order of the items. K has to be known before loading, since it
 * is multiplied into the ampacities there. The class found for a voltage is the j that selects the
 * ampacity column.
 */
#include "calc/cable_tables.h"

#include "console/arith.h"
#include "console/echo.h"
#include "console/io.h"
#include "console/location.h"

namespace calc {

namespace {
const console::LocationBase kLocationBase{4000};
}

using console::single;

console::Single ask_correction_coefficient(console::Io& io, const console::Echo& out,
                                           const console::Where& where) {
    out.show(console::Lines().line("Batti il coefficiente di correzione della portata(0<x<1)", where));
    return io.console.ask_number("", where);
}

void load_cable_tables(CableTables& tables, DataTable& data, console::Single K, std::size_t first_item) {
    data.restore(first_item);
    for (int row = 1; row <= VoltageTable::kRows; ++row)
        for (int column = 1; column <= VoltageTable::kColumns; ++column)
            tables.voltage(row, column) = data.read();
    for (int row = 1; row <= AmpacityTable::kRows; ++row)
        for (int column = 1; column <= AmpacityTable::kColumns; ++column) {
            auto& cell = tables.ampacity(row, column);
            cell = data.read();
            // The item is already stored as a single when it is scaled, and the product is brought
            // back to a single.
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
    // Strictly greater: a row whose ampacity equals the current is passed over.
    for (int i = 1; i <= kSectionRows; ++i)
        if (tables.ampacity(i, 1 + j) > current) return i;
    return std::nullopt;
}

}   // namespace calc
