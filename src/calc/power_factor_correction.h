#pragma once
// Menu choice 3: the capacitor bank that brings the monthly mean power factor of an installation
// to 0.9. The user types one month as load conditions (hours, active power, tangent of the phase
// angle); the module shows the mean power factor before and after a common bank, the bank and
// power factor of each condition, and, when the corrected mean stays at 0.89 or below, offers a
// table with each condition's own bank for 0.9.

#include <vector>

#include "console/arith.h"
#include "console/io.h"

namespace calc {

struct PowerFactorCorrectionState {
    bool print_results = false;
    console::Single condition_count;

    // Indexed by the load condition number from 1; entry 0 is never used. The tables hold one
    // entry for each condition typed, however many the count asks for.
    std::vector<console::Single> condition_hours;
    std::vector<console::Single> condition_power;
    std::vector<console::Single> condition_tan;
    std::vector<console::Single> condition_reactive;

    console::Single hours_sum;
    console::Single hours_power_sum;
    console::Single hours_reactive_sum;
    console::Single mean_power;
    console::Single pass_number;
    console::Single mean_reactive;
    console::Single mean_tan;
    console::Single mean_angle;
    console::Single mean_power_factor;
    console::Single price_increase;
    console::Single bank_power;
    console::Single residual_reactive;
    console::Single condition_bank;
    console::Single condition_power_factor;
    console::Single full_correction_choice;
};

// `option`: the menu option that runs it, as the menu's table numbers it.
void PowerFactorCorrection(console::Io& io, PowerFactorCorrectionState& s, int option);

}   // namespace calc
