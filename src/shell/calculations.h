#pragma once
// The menu's calculations, one row each in the order of their option numbers: the option's text,
// what the help and the guides say of the calculation, the state it keeps its values in, and its
// entry. The menu's lines, its dispatch, each calculation's option number, the exit option and the
// program state all follow from this table, so a new calculation is its own file pair and one row
// here. The texts that describe the calculations to people are checked against the table by
// tests/shell/calculation_texts_test.cpp and tests/shared/command_line_test.cpp: the help
// (src/host/shared/command_line.cpp), the manual page (docs/orvanto.1), the package's description
// (cmake/packaging.cmake), the user guide (README.md, docs/USING.md) and the page (web/index.html).

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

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
    std::string_view menu_text;   // the menu's line, before its dashes and option number
    std::string_view help_line;   // its line of --help, after the option number
    std::string_view summary;     // what the guides and the package's description call it, in English

    // `option`: the calculation's menu option. An entry that reads the program's items also takes
    // the DataTable.
    static void run(console::Io& io, calc::DataTable& data, State& state, int option) {
        if constexpr (std::is_invocable_v<decltype(Entry), console::Io&, calc::DataTable&, State&, int>)
            Entry(io, data, state, option);
        else
            Entry(io, state, option);
    }
};

inline constexpr std::tuple kCalculations{
    Calculation<calc::LineEndLoadSizingState, calc::LineEndLoadSizing>{
        "CALCOLO DI LINEE IN CAVO A B.T. E M.T. CON CARICO D'ESTREMITA'",
        "linea con carico d'estremita': sezione, perdita e caduta di tensione",
        "a cable line with its load at the end"},
    Calculation<calc::RadialLineSizingState, calc::RadialLineSizing>{
        "CALCOLO DI LINEE RADIALI IN CAVO A SEZIONE NON COSTANTE",
        "linea radiale a sezione non costante: corrente e sezione di ogni tratto",
        "a radial line whose cross-section changes stretch by stretch"},
    Calculation<calc::PowerFactorCorrectionState, calc::PowerFactorCorrection>{
        "RIFASAMENTO A FATTORE DI POTENZA MEDIO MENSILE 0.9",
        "rifasamento a f.d.p. medio mensile 0.9: batterie di condensatori",
        "power-factor correction to a monthly mean of 0.9"},
    Calculation<calc::MotorPlantPowerState, calc::MotorPlantPower>{
        "CALCOLO DELLA POTENZA IMPEGNATA DA UN IMPIANTO FORZA MOTRICE",
        "impianto di forza motrice: potenza attiva e reattiva impegnata",
        "the committed power of a motor installation"},
};

inline constexpr std::size_t kCalculationCount =
    std::tuple_size_v<std::remove_const_t<decltype(kCalculations)>>;

// The option after the calculations' ends the work.
inline constexpr std::size_t kExitOption = kCalculationCount + 1;

template <typename Table>
struct StatesOf;
template <typename... Rows>
struct StatesOf<std::tuple<Rows...>> {
    using type = std::tuple<typename Rows::StateType...>;
};

// Each calculation's state, in the table's order.
using CalculationStates = StatesOf<std::remove_const_t<decltype(kCalculations)>>::type;

template <typename State, std::size_t... Row>
constexpr int option_of(std::index_sequence<Row...>) {
    int option = 0;
    ((option = std::is_same_v<std::tuple_element_t<Row, CalculationStates>, State> ? int{Row + 1} : option),
     ...);
    return option;
}

// The menu option of the calculation that keeps its values in `State`.
template <typename State>
inline constexpr int kOptionOf = option_of<State>(std::make_index_sequence<kCalculationCount>{});

// Each calculation's option text, in the order of their option numbers.
inline constexpr std::array<std::string_view, kCalculationCount> kOptionTexts = std::apply(
    [](const auto&... rows) { return std::array<std::string_view, kCalculationCount>{rows.menu_text...}; },
    kCalculations);

static_assert(std::all_of(kOptionTexts.begin(), kOptionTexts.end(),
                          [](std::string_view text) { return text.size() < kOptionTextWidth; }),
              "every option text leaves room for at least one dash");

}   // namespace shell
