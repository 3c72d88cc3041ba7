/*
 * Fills four tables from one sequential run of items and searches them linearly. Items carry no
 * key, so the loops must read in exactly the stored order. Searches return positions, which
 * callers use as indexes.
 */
#include "calc/motor_tables.h"

#include "calc/data_table.h"
#include "console/arith.h"
#include "console/location.h"

namespace calc {

namespace {
const console::LocationBase kLocationBase{8000};
}

void load_motor_tables(MotorTables& tables, DataTable& data) {
    // Other loads move the shared read position, so it is set before the 74 reads.
    data.restore(kMotorItems);
    for (int column = 1; column <= 3; ++column)
        for (int row = 1; row <= kMotorSizes; ++row) tables.rating(row, column) = data.read();
    for (int drive_type = 1; drive_type <= kMotorDriveTypes; ++drive_type)
        tables.drive_type(drive_type) = data.read();
    for (int column = 1; column <= kLoadColumns; ++column)
        for (int row = 1; row <= kLoadRows; ++row) tables.load_power_factor(row, column) = data.read();
    for (int column = 1; column <= 2; ++column)
        for (int row = 1; row <= kSimultaneityRows; ++row) tables.simultaneity(row, column) = data.read();
}

int rating_row_of(const MotorTables& tables, console::Single motor_power) {
    int row = 1;
    while (row <= kMotorSizes && tables.rating(row, 1) != motor_power) ++row;
    return row;
}

int load_row_of(const MotorTables& tables, console::Single utilisation_coefficient) {
    // The corner (1, 1) holds 1: starting there, a coefficient of 1 would match the header row
    // instead of row 6.
    int row = 2;
    while (row <= kLoadRows && tables.load_power_factor(row, 1) != utilisation_coefficient) ++row;
    return row;
}

int rated_column_of(const MotorTables& tables, console::Single rated_power_factor) {
    int column = 2;
    while (column <= kLoadColumns && tables.load_power_factor(1, column) != rated_power_factor) ++column;
    return column;
}

int simultaneity_row_of(const MotorTables& tables, console::Single motor_count) {
    // With bounds 2, 6, 10, 20, 50, a group of 6 passes two and takes row 3, 0.7.
    int row = 1;
    while (row < kSimultaneityRows && tables.simultaneity(row, 1) <= motor_count) ++row;
    return row;
}

}   // namespace calc
