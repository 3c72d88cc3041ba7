#pragma once
// Menu choice 4: the active and reactive power that a motor installation commits. The user splits
// the motors into groups of equal drive type and equal motor power and types, group by group, the
// output power of one motor, the number of motors and the drive type; each group is computed and
// added to the two totals as soon as its line is typed, so the number of groups has no limit. A
// line whose motor power is not one of the listed sizes, or whose drive type is not 1 to 7, is
// refused with a notice and asked again.

#include "calc/data_table.h"
#include "calc/motor_tables.h"
#include "console/arith.h"
#include "console/io.h"

namespace calc {

struct MotorPlantPowerState {
    bool print_results = false;
    MotorTables tables;
    console::Single group_count;

    // The current group: typed, then looked up and computed.
    console::Single motor_power;   // kW, of one motor
    console::Single motor_count;
    console::Single drive_type;
    console::Single rating_row;
    console::Single efficiency;
    console::Single rated_power_factor;
    console::Single utilisation_coefficient;
    console::Single load_row;
    console::Single rated_column;
    console::Single operating_power_factor;
    console::Single simultaneity_row;
    console::Single simultaneity_coefficient;
    console::Single group_power;            // kW
    console::Single group_apparent_power;   // kVA
    console::Single group_reactive_power;   // kvar

    console::Single committed_power;            // kW, over all groups
    console::Single committed_reactive_power;   // kvar, over all groups
};

// `option`: the menu option that runs it, as the menu's table numbers it.
void MotorPlantPower(console::Io& io, DataTable& data, MotorPlantPowerState& s, int option);

}   // namespace calc
