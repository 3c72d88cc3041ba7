#pragma once
// The four tables of the motor installation, read from the motor items at each run: the efficiency
// and rated power factor of the nine standard motor sizes, the utilisation coefficient of each drive
// type, the power factor a motor works at for a utilisation coefficient and a rated power factor, and
// the simultaneity coefficient by number of motors in a group. Also the searches that pick a row or
// a column of them.
//
// A search that finds nothing ends on the place just past the filled rows or columns, which the
// rating and load tables keep empty (0). The calculation refuses a motor power that finds no row
// and a drive type outside 1 to 7, so it never reads them.

#include <array>
#include <cassert>
#include <cstddef>

#include "calc/data_table.h"
#include "calc/table.h"
#include "console/arith.h"

namespace calc {

inline constexpr int kMotorSizes = 9;
inline constexpr int kMotorDriveTypes = 7;
inline constexpr int kLastDrivePlace = 10;
inline constexpr int kLoadRows = 6;
inline constexpr int kLoadColumns = 5;
inline constexpr int kSimultaneityRows = 5;

// Rows 1-9: output power (kW), efficiency, rated power factor of one motor size; row 10 is empty.
using MotorRatingTable = Table<kMotorSizes + 1, 3>;

// The utilisation coefficient of drive types 1 to 7; places 0 and 8 to 10 stay empty (0).
class DriveTypeTable {
public:
    console::Single& operator()(int drive_type) {
        assert(drive_type >= 0 && drive_type <= kLastDrivePlace);
        return places_[static_cast<std::size_t>(drive_type)];
    }
    console::Single operator()(int drive_type) const {
        assert(drive_type >= 0 && drive_type <= kLastDrivePlace);
        return places_[static_cast<std::size_t>(drive_type)];
    }

private:
    std::array<console::Single, kLastDrivePlace + 1> places_{};
};

// Row 1, columns 2-5: the rated power factors that select a column; column 1, rows 2-6: the
// utilisation coefficients that select a row; rows 2-6, columns 2-5: the operating power factor.
// Row 7 and column 6 are empty.
using LoadPowerFactorTable = Table<kLoadRows + 1, kLoadColumns + 1>;

// Column 1: motor-count bound; column 2: simultaneity coefficient.
using SimultaneityTable = Table<kSimultaneityRows, 2>;

struct MotorTables {
    MotorRatingTable rating;
    DriveTypeTable drive_type;
    LoadPowerFactorTable load_power_factor;
    SimultaneityTable simultaneity;
};

// Reads the motor items from item 294 on, each table column by column; the read position ends past
// the last item of the DataTable.
void load_motor_tables(MotorTables& tables, DataTable& data);

// The first row whose output power equals motor_power exactly, else 10.
int rating_row_of(const MotorTables& tables, console::Single motor_power);
// The first of rows 2-6 whose column 1 equals the coefficient exactly, else 7.
int load_row_of(const MotorTables& tables, console::Single utilisation_coefficient);
// The first of columns 2-5 whose row 1 equals the rated power factor exactly, else 6.
int rated_column_of(const MotorTables& tables, console::Single rated_power_factor);
// The first row whose bound is greater than motor_count. A group of 50 motors or more passes every
// bound and takes the last row, 0.5, rather than the empty place past the table (which would make
// the group add nothing).
int simultaneity_row_of(const MotorTables& tables, console::Single motor_count);

}   // namespace calc
