// The menu options that bench/terminal_session.py types, as the menu's table numbers them: the
// motor installation's calculation and the exit, on one line.

#include <cstdio>

#include "shell/calculations.h"

int main() {
    std::printf("%d %zu\n", shell::kOptionOf<calc::MotorPlantPowerState>, shell::kExitOption);
}
