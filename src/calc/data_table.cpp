#include "calc/data_table.h"

#include <algorithm>
#include <array>

#include "console/arith.h"
#include "console/line_reader.h"
#include "console/location.h"
#include "console/run_error.h"

namespace calc {

namespace {

const console::LocationBase kLocationBase{3000};

// The cable items, stored twice in the table: from item 0 for the line with the load at its end,
// from item 147 for the radial line.
constexpr std::array<std::string_view, kCableItemCount> kCableItemTexts = {
    // VoltageTable: nominal voltages (kV), then designation numbers
    "0.38",
    "3",
    "6",
    "10",
    "15",
    "20",
    "4",
    "11",
    "17",
    "24",
    "32",
    "40",
    // AmpacityTable: section (mm2), then ampacity (A) at 0.38, 3, 6, 10, 15, 20 kV
    "16",
    "110",
    "105",
    "100",
    "95",
    "95",
    "90",
    "25",
    "140",
    "135",
    "135",
    "135",
    "130",
    "130",
    "35",
    "175",
    "165",
    "160",
    "160",
    "155",
    "155",
    "50",
    "210",
    "200",
    "195",
    "190",
    "190",
    "190",
    "70",
    "225",
    "250",
    "250",
    "250",
    "240",
    "240",
    "95",
    "305",
    "300",
    "300",
    "300",
    "290",
    "290",
    "120",
    "350",
    "340",
    "340",
    "340",
    "340",
    "330",
    "150",
    "395",
    "390",
    "390",
    "390",
    "390",
    "380",
    "185",
    "450",
    "445",
    "445",
    "445",
    "440",
    "440",
    // ImpedanceTable x 100: section, resistance, then reactance at each voltage (ohm/km)
    "16",
    "146",
    "8.2",
    "12.2",
    "13",
    "13.7",
    "14.3",
    "15.2",
    "25",
    "92",
    "8.1",
    "11.5",
    "12",
    "12.7",
    "13.7",
    "14.5",
    "35",
    "66.4",
    "7.8",
    "10.8",
    "11.2",
    "12.2",
    "13.2",
    "14",
    "50",
    "49",
    "7.8",
    "10.1",
    "10.6",
    "11.5",
    "12.4",
    "13.2",
    "70",
    "34.9",
    "7.6",
    "9.6",
    "10.1",
    "10.9",
    "12",
    "12.5",
    "95",
    "29.4",
    "7.5",
    "9.3",
    "9.7",
    "10.4",
    "11.4",
    "12",
    "120",
    "19.3",
    "7.4",
    "9",
    "9.3",
    "10",
    "10.8",
    "11",
    "150",
    "15.7",
    "7.4",
    "8.8",
    "9",
    "9.7",
    "10.2",
    "11.1",
    "185",
    "12.6",
    "7.4",
    "8.6",
    "8.8",
    "9.5",
    "9.8",
    "10.7",
};

constexpr std::array<std::string_view, 74> kMotorItemTexts = {
    // MotorRatingTable by columns: output power (kW), efficiency, rated power factor
    "0.25",
    "0.55",
    "1.1",
    "2.2",
    "3",
    "5.5",
    "11",
    "22",
    "30",
    "0.75",
    "0.75",
    "0.8",
    "0.8",
    "0.8",
    "0.85",
    "0.9",
    "0.9",
    "0.9",
    "0.75",
    "0.8",
    "0.8",
    "0.8",
    "0.85",
    "0.85",
    "0.9",
    "0.9",
    "0.9",
    // DriveTypeTable: utilisation coefficient of drive types 1 to 7
    "0.75",
    "0.5",
    "0.8",
    "1",
    "0.8",
    "0.9",
    "1",
    // LoadPowerFactorTable by columns: utilisation coefficients, then the power factors at rated 0.75, 0.8,
    // 0.85, 0.9
    "1",
    "0.5",
    "0.75",
    "0.8",
    "0.9",
    "1",
    "0.75",
    "0.55",
    "0.66",
    "0.68",
    "0.7",
    "0.75",
    "0.8",
    "0.65",
    "0.75",
    "0.76",
    "0.78",
    "0.8",
    "0.85",
    "0.78",
    "0.83",
    "0.84",
    "0.85",
    "0.85",
    "0.9",
    "0.85",
    "0.88",
    "0.89",
    "0.9",
    "0.9",
    // SimultaneityTable by columns: motor-count bounds, then coefficients
    "2",
    "6",
    "10",
    "20",
    "50",
    "1",
    "0.8",
    "0.7",
    "0.65",
    "0.5",
};

constexpr auto kItems = [] {
    std::array<std::string_view, 2 * kCableItemCount + kMotorItemTexts.size()> items{};
    auto next = std::copy(kCableItemTexts.begin(), kCableItemTexts.end(), items.begin());
    next = std::copy(kCableItemTexts.begin(), kCableItemTexts.end(), next);
    std::copy(kMotorItemTexts.begin(), kMotorItemTexts.end(), next);
    return items;
}();
static_assert(kItems.size() == 368);

}   // namespace

std::span<const std::string_view> program_items() {
    return kItems;
}

console::Single DataTable::read(const console::Where& where) {
    if (position_ >= items_.size()) console::fail(console::kOutOfData, where);
    const std::string_view item = items_[position_++];
    console::LineReader reader(item);
    const console::TypedNumber number = reader.take_number();
    if (number.too_large || !reader.at_end() || item.find_first_not_of(' ') == std::string_view::npos)
        console::fail(console::kTableItemNotNumber, where);
    return console::Single::exactly(number.value);
}

}   // namespace calc
