// A calculation of the menu's table run on the virtual machine with the lines typed, its state's
// singles collected afterwards; an option the table does not have is refused. Each build of this file carries
// its own copy of the program's code, with one Real or the other.

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc_chain.h"
#include "host/virtual/virtual_host.h"
#include "machine/machine.h"
#include "shell/calculations.h"

namespace {

using console::Single;

// Flattens a state into one list of singles. The vector and table overloads hand each element to
// the single overload, and the reference member lets const calls append to the run's own list.
struct Collector {
    std::vector<float>& out;
    void operator()(Single value) const { out.push_back(value.value()); }
    // The length goes in before the elements, so three values give four singles and an empty
    // vector still leaves a 0.
    void operator()(const std::vector<Single>& values) const {
        out.push_back(static_cast<float>(values.size()));
        for (const Single value : values) (*this)(value);
    }
    template <int Rows, int Columns>
    void operator()(const calc::Table<Rows, Columns>& table) const {
        // Table indices start at 1. The walk goes row by row, so a 2 by 6 table gives 12 singles.
        for (int row = 1; row <= Rows; ++row)
            for (int column = 1; column <= Columns; ++column) (*this)(table(row, column));
    }
    // The comma fold runs from left to right, so the order of the arguments is the order in the
    // output.
    template <typename... Values>
    void all(const Values&... values) const {
        ((*this)(values), ...);
    }
};

// Adds 12 + 63 + 72 = 147 singles.
void collect(const Collector& c, const calc::CableTables& t) {
    c.all(t.voltage, t.ampacity, t.impedance);
}

// The order of the members fixes the index that the differential prints for a single. Both modules
// must therefore be built from the same list.
void collect(const Collector& c, const calc::LineEndLoadSizingState& s) {
    c.all(s.K, s.L, s.load_power, s.V, s.load_tan, s.allowed_loss, s.allowed_drop, s.required_voltage,
          s.voltage_class, s.designation_number, s.phi, s.cos_phi, s.divisor, s.current, s.section_row,
          s.line_factor, s.section, s.resistance, s.reactance, s.loss_pct, s.drop_pct);
    collect(c, s.tables);
}

void collect(const Collector& c, const calc::RadialLineSizingState& s) {
    c.all(s.K, s.V, s.allowed_loss, s.allowed_drop, s.voltage_class, s.designation_number, s.load_count,
          s.distance, s.stretch_length, s.load_power, s.load_tan, s.load_reactive, s.stretch_current,
          s.stretch_section, s.stretch_power, s.stretch_reactive, s.stretch_tan, s.phi, s.cos_phi, s.sin_phi,
          s.section_row, s.resistance, s.reactance, s.stretch_loss, s.stretch_drop, s.total_power,
          s.total_loss, s.total_drop, s.total_loss_pct, s.total_drop_pct);
    collect(c, s.tables);
}

void collect(const Collector& c, const calc::PowerFactorCorrectionState& s) {
    c.all(s.condition_count, s.condition_hours, s.condition_power, s.condition_tan, s.condition_reactive,
          s.hours_sum, s.hours_power_sum, s.hours_reactive_sum, s.mean_power, s.pass_number, s.mean_reactive,
          s.mean_tan, s.mean_angle, s.mean_power_factor, s.price_increase, s.bank_power, s.residual_reactive,
          s.condition_bank, s.condition_power_factor, s.full_correction_choice);
}

void collect(const Collector& c, const calc::MotorPlantPowerState& s) {
    c.all(s.group_count, s.motor_power, s.motor_count, s.drive_type, s.rating_row, s.efficiency,
          s.rated_power_factor, s.utilisation_coefficient, s.load_row, s.rated_column,
          s.operating_power_factor, s.simultaneity_row, s.simultaneity_coefficient, s.group_power,
          s.group_apparent_power, s.group_reactive_power, s.committed_power, s.committed_reactive_power);
}

// Host, machine, data table and state are local, so each run starts with new ones.
template <typename State, typename Calculation>
void run(const std::vector<std::string>& lines, bench::ChainRun& result, Calculation calculation) {
    host::virtual_::VirtualHost host;
    host.keep_frames(false);
    // All keys are queued before the calculation starts. The line "n" becomes the key n followed
    // by Enter.
    for (const std::string& line : lines) {
        for (const char ch : line) host.type({machine::KeyCode::Printable, static_cast<std::uint8_t>(ch)});
        host.type({machine::KeyCode::Enter, 0});
    }
    machine::Machine machine(host.host());
    console::Io io(machine);
    calc::DataTable data;
    State state;
    // The state is declared outside the try block, so what was stored before a run error or the
    // end of the input is still collected below.
    try {
        calculation(io, data, state);
    } catch (const console::RunError& error) {
        result.error_code = error.code;
        result.error_location = error.location;
    } catch (const console::ProgramEnd&) {
        result.ran_out = true;
    }
    collect(Collector{result.stored}, state);
}

// Runs the calculation of the menu option `calculation`, if the menu's table has one.
template <std::size_t... Row>
bool run_option(int calculation, const std::vector<std::string>& lines, bench::ChainRun& result,
                std::index_sequence<Row...>) {
    // The row number travels as a type, because each row has its own StateType, which must be
    // known at compile time.
    const auto run_row = [&]<std::size_t R>(std::integral_constant<std::size_t, R>) {
        const auto& row = std::get<R>(shell::kCalculations);
        using State = typename std::remove_cvref_t<decltype(row)>::StateType;
        run<State>(lines, result, [&](console::Io& io, calc::DataTable& data, State& state) {
            row.run(io, data, state, calculation);
        });
        // True says only that the option exists; a run that ended in a run error returns it too.
        return true;
    };
    // Options count from 1 and rows from 0, so option 3 runs row 2 and the fold stops there.
    // Option 0 matches no row and gives false.
    return ((calculation == int{Row + 1} && run_row(std::integral_constant<std::size_t, Row>{})) || ...);
}

}   // namespace

// C linkage keeps the name unmangled, so that dlsym finds it under kRunChainSymbol. The run's list
// is appended to and its error fields are set only on an error, so the caller passes a fresh
// ChainRun.
extern "C" __attribute__((visibility("default"))) bool orvanto_run_chain(
    int calculation, const std::vector<std::string>& lines, bench::ChainRun& result) {
    return run_option(calculation, lines, result, std::make_index_sequence<shell::kCalculationCount>{});
}
