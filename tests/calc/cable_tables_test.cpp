/*
 * Checks the cable tables and the reader of data items that fills them, comparing stored singles
 * exactly so that a change in rounding shows. The cable tests go through one helper, which loads
 * fresh tables for a given K from one copy of the items; the lookups by voltage and by current
 * then run on the result. The last tests drive the reader directly, up to its errors. No test
 * shares state with another.
 */
#include "calc/cable_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

#include "console/run_error.h"

namespace {

using calc::CableTables;
using calc::DataTable;
using console::Single;

// Each call starts from a new reader and new tables. The position check proves that the load
// consumed exactly one copy's items, wherever that copy begins.
CableTables loaded(float K, std::size_t first_item) {
    DataTable data;
    CableTables tables;
    calc::load_cable_tables(tables, data, Single::exactly(K), first_item);
    EXPECT_EQ(data.position(), first_item + calc::kCableItemCount);
    return tables;
}

// Indices run from 1 to R and C inclusive, and one differing value is enough to fail; there is no
// tolerance.
template <int R, int C>
bool same(const calc::Table<R, C>& a, const calc::Table<R, C>& b) {
    for (int i = 1; i <= R; ++i)
        for (int j = 1; j <= C; ++j)
            if (a(i, j).value() != b(i, j).value()) return false;
    return true;
}

TEST(CableTables, WithKOneHoldTheListedValuesAndImpedancesOverAHundred) {
    const CableTables t = loaded(1.0f, calc::kLineEndCableItems);
    EXPECT_EQ(t.voltage(1, 1).value(), 0.38f);
    EXPECT_EQ(t.voltage(1, 6).value(), 20.0f);
    EXPECT_EQ(t.voltage(2, 4).value(), 24.0f);
    EXPECT_EQ(t.ampacity(5, 2).value(), 225.0f);   // 70 mm² at 0.38 kV, below 3 kV's 250
    EXPECT_EQ(t.ampacity(9, 1).value(), 185.0f);
    EXPECT_EQ(t.ampacity(9, 7).value(), 440.0f);
    // The item is stored as a single first, then divided at extended precision and stored again.
    auto over_100 = [](float item) { return console::single(console::Real(item) / 100).value(); };
    EXPECT_EQ(t.impedance(1, 2).value(), over_100(146.0f));
    EXPECT_EQ(t.impedance(1, 3).value(), over_100(8.2f));
    EXPECT_NE(over_100(8.2f), 0.082f);   // the two roundings differ from the decimal 0.082
    EXPECT_EQ(t.impedance(9, 8).value(), over_100(10.7f));
    EXPECT_EQ(t.impedance(7, 1).value(), 1.2f);
}

TEST(CableTables, BothCopiesGiveIdenticalTables) {
    const CableTables first = loaded(0.7f, calc::kLineEndCableItems);
    const CableTables second = loaded(0.7f, calc::kRadialCableItems);
    EXPECT_TRUE(same(first.voltage, second.voltage));
    EXPECT_TRUE(same(first.ampacity, second.ampacity));
    EXPECT_TRUE(same(first.impedance, second.impedance));
}

// K also scales column 1, which holds the section: at 0.8 the 50 mm² row stores 40, and dividing
// by K gives 50 back.
TEST(CableTables, KScalesEveryAmpacityColumnAsAStoredSingle) {
    const CableTables t = loaded(0.8f, calc::kLineEndCableItems);
    EXPECT_EQ(t.ampacity(4, 4).value(), 156.0f);
    EXPECT_EQ(t.ampacity(4, 1).value(), 40.0f);
    EXPECT_EQ(console::single(t.ampacity(4, 1) / 0.8f).value(), 50.0f);

    // The round trip is not always exact: 120 x 0.6 is rounded when stored, so dividing by 0.6
    // gives the single just below 120.
    const CableTables six = loaded(0.6f, calc::kLineEndCableItems);
    const float section = console::single(six.ampacity(7, 1) / 0.6f).value();
    EXPECT_EQ(section, std::nextafter(120.0f, 0.0f));

    // With K = 0 the ampacities are zero, so no row can carry even 1 A.
    const CableTables zero = loaded(0.0f, calc::kLineEndCableItems);
    EXPECT_EQ(zero.ampacity(9, 7).value(), 0.0f);
    EXPECT_FALSE(calc::first_row_carrying(zero, 1, Single::exactly(1.0f)));
}

TEST(CableTables, VoltageClassIsExactEquality) {
    const CableTables t = loaded(1.0f, calc::kLineEndCableItems);
    struct Case {
        float V;
        std::optional<int> j;
    };
    // A match gives the column from 1; 0.4 is close to 0.38 but has no class, nor has 380, the
    // same voltage typed in volts.
    for (const Case c :
         {Case{0.38f, 1}, Case{3.0f, 2}, Case{20.0f, 6}, Case{0.4f, {}}, Case{380.0f, {}}, Case{0.0f, {}}})
        EXPECT_EQ(calc::voltage_class(t, Single::exactly(c.V)), c.j) << c.V;
}

// The ampacity must exceed the current: 210 A skips row 4 and takes row 5 with its 225 A, while
// 209.9 A still fits row 4.
TEST(CableTables, AnAmpacityEqualToTheCurrentIsPassedOver) {
    const CableTables t = loaded(1.0f, calc::kLineEndCableItems);
    EXPECT_EQ(calc::first_row_carrying(t, 1, Single::exactly(210.0f)), 5);
    EXPECT_EQ(calc::first_row_carrying(t, 1, Single::exactly(209.9f)), 4);
    EXPECT_EQ(calc::first_row_carrying(t, 1, Single::exactly(0.0f)), 1);
    EXPECT_FALSE(calc::first_row_carrying(t, 1, Single::exactly(450.0f)));
}

TEST(DataTable, ReadingPastTheLastItemIsError4) {
    DataTable data;
    // Position 367 is the last item, so one read succeeds and the next must throw.
    data.restore(367);
    EXPECT_EQ(data.read().value(), 0.5f);
    try {
        data.read();
        ADD_FAILURE() << "read past the end";
    } catch (const console::RunError& e) {
        EXPECT_EQ(e.code, console::kOutOfData);
    }
}

TEST(DataTable, AnItemThatIsNotANumberIsError2) {
    constexpr std::array<std::string_view, 3> items = {"1.5", "x7", ""};
    DataTable data(items);
    EXPECT_EQ(data.read().value(), 1.5f);
    // The bad items start at index 1, hence i + 1 in the message.
    for (int i = 0; i < 2; ++i) {
        try {
            data.read();
            ADD_FAILURE() << "item " << i + 1 << " read as a number";
        } catch (const console::RunError& e) {
            EXPECT_EQ(e.code, console::kTableItemNotNumber);
        }
    }
}

TEST(DataTable, EveryProgramItemIsANumber) {
    DataTable data;
    for (std::size_t i = 0; i < calc::program_items().size(); ++i) EXPECT_NO_THROW(data.read()) << i;
}

}   // namespace
