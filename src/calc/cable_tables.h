#pragma once
// The cable tables of the two line calculations: the six nominal voltages with their designation
// numbers, the ampacity of nine cross-sections at each voltage (scaled by the correction coefficient
// K as they are loaded) and their resistance and reactance per km; and the question for K, which
// both calculations ask first.

#include <cstddef>
#include <optional>

#include "calc/data_table.h"
#include "calc/table.h"
#include "console/arith.h"
#include "console/echo.h"
#include "console/io.h"
#include "console/location.h"

namespace calc {

inline constexpr int kVoltageClasses = 6;
inline constexpr int kSectionRows = 9;

// Row 1: nominal voltage (kV) of class j; row 2: the designation number after "G5H10R/".
using VoltageTable = Table<2, kVoltageClasses>;
// Column 1: section (mm²) x K; column 1 + j: ampacity (A) at class j, x K.
using AmpacityTable = Table<kSectionRows, 1 + kVoltageClasses>;
// All / 100. Column 1: section; column 2: resistance; column 2 + j: reactance at class j (ohm/km).
using ImpedanceTable = Table<kSectionRows, 2 + kVoltageClasses>;

struct CableTables {
    VoltageTable voltage;
    AmpacityTable ampacity;
    ImpedanceTable impedance;
};

// Asks K on the screen; it is typed on a line of its own. A failure is located at the caller, so
// each calculation's question has its own location.
console::Single ask_correction_coefficient(console::Io& io, const console::Echo& out,
                                           const console::Where& where = console::Where::current());

// Reads the 147 cable items from `first_item` on, row by row; the read position ends past them.
void load_cable_tables(CableTables& tables, DataTable& data, console::Single K, std::size_t first_item);

// The first class whose nominal voltage equals V exactly, if any.
std::optional<int> voltage_class(const CableTables& tables, console::Single V);

// The first section row whose corrected ampacity at class j is greater than the current, if any.
std::optional<int> first_row_carrying(const CableTables& tables, int j, console::Single current);

}   // namespace calc
