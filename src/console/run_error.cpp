#include "console/run_error.h"

#include <string_view>

namespace console {

namespace {

// Each source file that can detect a failure owns a block of 1000 location numbers.
struct FileBase {
    std::string_view file;
    int base;
};

constexpr FileBase kFileBases[] = {
    {"shell/main_menu.cpp", 1000},
    {"shell/intro_animation.cpp", 2000},
    {"calc/data_table.cpp", 3000},
    {"calc/cable_tables.cpp", 4000},
    {"calc/line_end_load_sizing.cpp", 5000},
    {"calc/radial_line_sizing.cpp", 6000},
    {"calc/power_factor_correction.cpp", 7000},
    {"calc/motor_tables.cpp", 8000},
    {"calc/motor_plant_power.cpp", 9000},
};

}   // namespace

int location_of(const Where& where) {
    const std::string_view file = where.file;
    for (const FileBase& entry : kFileBases)
        if (file.ends_with(entry.file)) return entry.base + where.line;
    return where.line;
}

void fail(int code, const Where& where) {
    throw RunError{code, location_of(where)};
}

}   // namespace console
