#pragma once
// Menu choice 1: sizing of a three-core cable line at low or medium voltage that feeds one load at
// its far end. From K, the line data and the admitted loss and drop it picks the smallest
// cross-section of the cable tables that carries the load current within both limits, and shows
// it with the cable designation, the loss and the drop; or, when none suffices, the advice to lay
// two cables, raise the voltage or correct the power factor.

#include "calc/cable_tables.h"
#include "calc/data_table.h"
#include "console/arith.h"
#include "console/io.h"

namespace calc {

struct LineEndLoadSizingState {
    bool print_results = false;
    console::Single K;
    console::Single L;                  // km
    console::Single load_power;         // kW, P in the question
    console::Single V;                  // kV
    console::Single load_tan;           // TA in the question
    console::Single allowed_loss;       // %
    console::Single allowed_drop;       // %
    console::Single required_voltage;   // kV; V must exceed it
    console::Single voltage_class;
    console::Single designation_number;
    console::Single phi;   // radian
    console::Single cos_phi;
    console::Single divisor;   // V x 1.732 x cos_phi, stored before the current is divided by it
    console::Single current;   // A
    console::Single section_row;
    console::Single line_factor;   // L x P / (V² x 10)
    console::Single section;       // mm²
    console::Single resistance;    // ohm/km
    console::Single reactance;     // ohm/km
    console::Single loss_pct;
    console::Single drop_pct;
    CableTables tables;
};

// `option`: the menu option that runs it, as the menu's table numbers it.
void LineEndLoadSizing(console::Io& io, DataTable& data, LineEndLoadSizingState& s, int option);

}   // namespace calc
