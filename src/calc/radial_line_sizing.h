#pragma once
// Menu choice 2: sizing of a three-phase radial line in three-core cable that feeds several loads
// along its length. Stretch k runs from load k - 1 to load k (load 0 is the feeding point) and
// carries loads k to N; each stretch gets the smallest cross-section whose corrected ampacity
// exceeds its current, so the section may change from stretch to stretch. The losses and drops of
// all stretches are added up and compared, in percent, with the admitted limits.

#include <vector>

#include "calc/cable_tables.h"
#include "calc/data_table.h"
#include "console/arith.h"
#include "console/io.h"

namespace calc {

struct RadialLineSizingState {
    bool print_results = false;
    console::Single K;
    console::Single V;              // kV
    console::Single allowed_loss;   // %
    console::Single allowed_drop;   // %
    console::Single voltage_class;
    console::Single designation_number;
    console::Single load_count;   // N; need not be whole

    // Per-load tables, entry k for load or stretch k. They grow with the loads typed, so any
    // number of loads fits; entry 0 is the feeding point in `distance` and unused elsewhere.
    std::vector<console::Single> distance;         // km from the feeding point
    std::vector<console::Single> stretch_length;   // km
    std::vector<console::Single> load_power;       // kW
    std::vector<console::Single> load_tan;
    std::vector<console::Single> load_reactive;     // kvar
    std::vector<console::Single> stretch_current;   // A
    std::vector<console::Single> stretch_section;   // mm²

    // The stretch being computed.
    console::Single stretch_power;      // kW
    console::Single stretch_reactive;   // kvar
    console::Single stretch_tan;
    console::Single phi;   // radian
    console::Single cos_phi;
    console::Single sin_phi;
    console::Single section_row;
    console::Single resistance;     // ohm/km
    console::Single reactance;      // ohm/km
    console::Single stretch_loss;   // kW
    console::Single stretch_drop;   // kV

    console::Single total_power;      // kW
    console::Single total_loss;       // kW
    console::Single total_drop;       // kV
    console::Single total_loss_pct;   // %
    console::Single total_drop_pct;   // %

    CableTables tables;
};

// `option`: the menu option that runs it, as the menu's table numbers it.
void RadialLineSizing(console::Io& io, DataTable& data, RadialLineSizingState& s, int option);

}   // namespace calc
