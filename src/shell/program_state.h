#pragma once
// The whole program's state: the shell's two values, the intro's counter and each calculation's own
// state. reset_state assigns it a fresh default value, so every module starts from zeros, empty
// texts, empty tables and the table-reading position on the first item.

#include <string>

#include "calc/data_table.h"
#include "calc/line_end_load_sizing.h"
#include "calc/motor_plant_power.h"
#include "calc/power_factor_correction.h"
#include "calc/radial_line_sizing.h"
#include "console/arith.h"

namespace shell {

struct ProgramState {
    console::Single menu_choice;
    std::string continue_answer;
    console::Single intro_counter;
    calc::DataTable data_table;   // its read position starts on the first item
    calc::LineEndLoadState line_end_load;
    calc::RadialLineState radial_line;
    calc::PowerFactorState power_factor;
    calc::MotorPlantState motor_plant;
};

}   // namespace shell
