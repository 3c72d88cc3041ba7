#pragma once
// The whole program's state: the shell's two values, the intro's counter, the table-reading
// position and each calculation's own state. reset_state assigns it a fresh default value, so every
// module starts from zeros, empty texts, empty tables and the table-reading position on the first
// item.

#include <string>

#include "calc/data_table.h"
#include "console/arith.h"
#include "shell/calculations.h"

namespace shell {

struct ProgramState {
    console::Single menu_choice;
    std::string continue_answer;
    console::Single intro_counter;
    calc::DataTable data_table;   // its read position starts on the first item
    CalculationStates calculations;
};

}   // namespace shell
