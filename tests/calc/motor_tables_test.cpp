/*
 * Checks the motor tables after loading, and then the lookups that turn a typed value into a row
 * or column of them. Each test builds its own tables through one helper, so no test depends on
 * another's state. The lookups report a miss as an index one past the searched entries, and the
 * zero-filled places there let such an index still be read.
 */
#include "calc/motor_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using calc::DataTable;
using calc::MotorTables;
using console::Single;

MotorTables loaded() {
    DataTable data;
    MotorTables tables;
    calc::load_motor_tables(tables, data);
    // A failed expectation does not stop the helper, so the tables are still returned and later
    // comparisons may fail as well.
    EXPECT_EQ(data.position(), calc::program_items().size()) << "the read position ends past the last item";
    return tables;
}

Single s(float value) {
    return Single::exactly(value);
}

TEST(MotorTables, EachTableIsReadColumnByColumnFromItem294) {
    // 27 + 7 + 30 + 10 = 74 items must remain from the start of the motor data; adding or removing
    // one anywhere before the end breaks this sum.
    EXPECT_EQ(calc::kMotorItems + 9 * 3 + 7 + 6 * 5 + 5 * 2, calc::program_items().size());
    const MotorTables t = loaded();
    const float rating[9][3] = {{0.25f, 0.75f, 0.75f}, {0.55f, 0.75f, 0.8f}, {1.1f, 0.8f, 0.8f},
                                {2.2f, 0.8f, 0.8f},    {3, 0.8f, 0.85f},     {5.5f, 0.85f, 0.85f},
                                {11, 0.9f, 0.9f},      {22, 0.9f, 0.9f},     {30, 0.9f, 0.9f}};
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(t.rating(row, column).value(), rating[row - 1][column - 1]) << row << "," << column;

    // Only places 1 to 7 come from the items; 0 and 8 to 10 have none and must read zero.
    const float utilisation[11] = {0, 0.75f, 0.5f, 0.8f, 1, 0.8f, 0.9f, 1, 0, 0, 0};
    for (int drive_type = 0; drive_type <= 10; ++drive_type)
        EXPECT_EQ(t.drive_type(drive_type).value(), utilisation[drive_type]) << drive_type;

    const float load[6][5] = {{1, 0.75f, 0.8f, 0.85f, 0.9f},       {0.5f, 0.55f, 0.65f, 0.78f, 0.85f},
                              {0.75f, 0.66f, 0.75f, 0.83f, 0.88f}, {0.8f, 0.68f, 0.76f, 0.84f, 0.89f},
                              {0.9f, 0.7f, 0.78f, 0.85f, 0.9f},    {1, 0.75f, 0.8f, 0.85f, 0.9f}};
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 5; ++column)
            EXPECT_EQ(t.load_power_factor(row, column).value(), load[row - 1][column - 1])
                << row << "," << column;

    const float simultaneity[5][2] = {{2, 1}, {6, 0.8f}, {10, 0.7f}, {20, 0.65f}, {50, 0.5f}};
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 2; ++column)
            EXPECT_EQ(t.simultaneity(row, column).value(), simultaneity[row - 1][column - 1])
                << row << "," << column;
}

// Row 10 of the ratings, and row 7 and column 6 of the load table, are the indexes the lookups
// return when nothing matches.
TEST(MotorTables, TheEmptyPlacesPastTheTablesReadZero) {
    const MotorTables t = loaded();
    for (int column = 1; column <= 3; ++column) EXPECT_EQ(t.rating(10, column).value(), 0.0f);
    for (int column = 1; column <= 6; ++column) EXPECT_EQ(t.load_power_factor(7, column).value(), 0.0f);
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(t.load_power_factor(row, 6).value(), 0.0f);
}

TEST(MotorTables, RatingRowIsTheFirstExactlyEqualOutputPower) {
    const MotorTables t = loaded();
    struct Case {
        float motor_power;
        int row;
    };
    // A power between two ratings is not rounded up: 4 lies between 3 and 5.5 and gives 10. The
    // nextafter cases show that even the adjacent float misses.
    for (const Case c :
         {Case{0.25f, 1}, Case{0.55f, 2}, Case{1.1f, 3}, Case{2.2f, 4}, Case{3, 5}, Case{5.5f, 6},
          Case{11, 7}, Case{22, 8}, Case{30, 9}, Case{4, 10}, Case{7.5f, 10}, Case{0, 10}, Case{-5.5f, 10},
          Case{std::nextafter(5.5f, 6.0f), 10}, Case{std::nextafter(30.0f, 0.0f), 10}})
        EXPECT_EQ(calc::rating_row_of(t, s(c.motor_power)), c.row) << c.motor_power;
}

TEST(MotorTables, LoadRowAndRatedColumnAreExactEquality) {
    const MotorTables t = loaded();
    struct Case {
        float value;
        int load_row;
        int rated_column;
    };
    // Cell (1, 1) holds 1 but is never searched: 1 finds row 6, and no column.
    for (const Case c : {Case{0.5f, 2, 6}, Case{0.75f, 3, 2}, Case{0.8f, 4, 3}, Case{0.85f, 7, 4},
                         Case{0.9f, 5, 5}, Case{1, 6, 6}, Case{0, 7, 6}, Case{0.55f, 7, 6}}) {
        EXPECT_EQ(calc::load_row_of(t, s(c.value)), c.load_row) << c.value;
        EXPECT_EQ(calc::rated_column_of(t, s(c.value)), c.rated_column) << c.value;
    }
}

TEST(MotorTables, SimultaneityRowIsTheFirstBoundAboveTheCountAndTheLastFromFiftyOn) {
    const MotorTables t = loaded();
    struct Case {
        float motor_count;
        int row;
    };
    // The bound must be strictly greater than the count: 5.9 stays in row 2 (bound 6), while 6
    // moves to row 3 (bound 10). From 50 on no bound is greater, and row 5 is kept.
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{1.99f, 1}, Case{2, 2}, Case{5.9f, 2},
                         Case{6, 3}, Case{9.5f, 3}, Case{10, 4}, Case{19, 4}, Case{20, 5}, Case{49.9f, 5},
                         Case{50, 5}, Case{120, 5}, Case{1e30f, 5}})
        EXPECT_EQ(calc::simultaneity_row_of(t, s(c.motor_count)), c.row) << c.motor_count;
}

}   // namespace
