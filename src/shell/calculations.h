#pragma once
// The menu's calculations, one row each in the order of their option numbers: the option's text,
// the state the calculation keeps its values in, and its entry. The menu's lines, its dispatch, its
// exit option and the program state all follow from this table, so a new calculation is its own
// file pair and one row here. The texts that describe the calculations to people have a line for
// each row: the help (src/host/shared/command_line.cpp), the manual page (docs/orvanto.1), the
// package's description (cmake/packaging.cmake) and the user guide (README.md, docs/USING.md).

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "calc/data_table.h"
#include "calc/line_end_load_sizing.h"
#include "calc/motor_plant_power.h"
#include "calc/power_factor_correction.h"
#include "calc/radial_line_sizing.h"
#include "console/io.h"

namespace shell {

// An option's text and the dashes after it fill this many columns before the option number.
inline constexpr std::size_t kOptionTextWidth = 65;

template <typename State, auto Entry>
struct Calculation {
    using StateType = State;
    std::string_view menu_text;

    // An entry that reads the program's items also takes the DataTable.
    static void run(console::Io& io, calc::DataTable& data, State& state) {
        if constexpr (std::is_invocable_v<decltype(Entry), console::Io&, calc::DataTable&, State&>)
            Entry(io, data, state);
        else
            Entry(io, state);
    }
};

inline constexpr std::tuple kCalculations{
    Calculation<calc::LineEndLoadSizingState, calc::LineEndLoadSizing>{
        "CALCOLO DI LINEE IN CAVO A B.T. E M.T. CON CARICO D'ESTREMITA'"},
    Calculation<calc::RadialLineSizingState, calc::RadialLineSizing>{
        "CALCOLO DI LINEE RADIALI IN CAVO A SEZIONE NON COSTANTE"},
    Calculation<calc::PowerFactorCorrectionState, calc::PowerFactorCorrection>{
        "RIFASAMENTO A FATTORE DI POTENZA MEDIO MENSILE 0.9"},
    Calculation<calc::MotorPlantPowerState, calc::MotorPlantPower>{
        "CALCOLO DELLA POTENZA IMPEGNATA DA UN IMPIANTO FORZA MOTRICE"},
};

inline constexpr std::size_t kCalculationCount =
    std::tuple_size_v<std::remove_const_t<decltype(kCalculations)>>;

// The option after the calculations' ends the work.
inline constexpr std::size_t kExitOption = kCalculationCount + 1;

// Each calculation's option text, in the order of their option numbers.
inline constexpr std::array<std::string_view, kCalculationCount> kOptionTexts = std::apply(
    [](const auto&... rows) { return std::array<std::string_view, kCalculationCount>{rows.menu_text...}; },
    kCalculations);

static_assert(std::all_of(kOptionTexts.begin(), kOptionTexts.end(),
                          [](std::string_view text) { return text.size() < kOptionTextWidth; }),
              "every option text leaves room for at least one dash");

template <typename Table>
struct StatesOf;
template <typename... Rows>
struct StatesOf<std::tuple<Rows...>> {
    using type = std::tuple<typename Rows::StateType...>;
};

// Each calculation's state, in the table's order.
using CalculationStates = StatesOf<std::remove_const_t<decltype(kCalculations)>>::type;

}   // namespace shell
