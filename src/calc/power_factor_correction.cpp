#include "calc/power_factor_correction.h"

#include <cstddef>

#include "calc/opening.h"

namespace calc {

namespace {

// The description screen, shown before the printing question.
constexpr std::string_view kDescription[] = {
    "IL SEGUENTE PROGRAMMA OPERA IL RIFASAMENTO",
    "A FATTORE DI POTENZA MEDIO MENSILE 0.9",
    "",
    "I DATI DI INGRESSO SONO:",
    "-numero condizioni di carico",
    "-numero di ore mensili relative alla condizione di carico i-esima",
    "-potenza assorbita nella i-esima condizione di carico",
    "-tangente dell'angolo di sfasamento nella i-esima condizione di carico",
    "",
    "I DATI DI USCITA SONO:",
    "-la potenza della batteria di condensatori da inserire ",
    "in ciascuna condizione di carico per realizzare un fattore",
    "di potenza medio mensile prossimo o uguale a 0.9",
};

using console::Channel;
using console::quotient;
using console::Real;
using console::Single;
using console::single;

// A result block goes to the Console and then, with the same texts, to the Printer when printing
// was chosen.
template <typename Write>
void on_both(console::Io& io, const PowerFactorState& s, Write write) {
    write(io.console);
    if (s.print_results) write(io.printer);
}

void ask_count(console::Io& io, PowerFactorState& s) {
    io.console.print_text("NUMERO CONDIZIONI DI CARICO");
    io.console.new_line();
    s.condition_count = io.console.ask_number("");
    if (s.print_results) {
        io.printer.print_text("NUMERO CONDIZIONI DI CARICO");
        io.printer.print_number(s.condition_count);
        io.printer.new_line();
    }
}

void show_instructions(console::Io& io, const PowerFactorState& s) {
    constexpr const char* kLines[] = {
        "BATTERE PER OGNI CONDIZIONE DI CARICO IL NUMERO DI ORE MENSILI",
        "LA POTENZA ASSORBITA DAL CARICO, LA TANGENTE DELL'ANGOLO DI",
        "SFASAMENTO, RELATIVI A TALE CONDIZIONE",
    };
    for (const char* text : kLines) {
        io.console.print_text(text);
        io.console.new_line();
    }
    if (!s.print_results) return;
    io.printer.new_line();
    for (const char* text : kLines) {
        io.printer.print_text(text);
        io.printer.new_line();
    }
    io.printer.new_line();
}

// Each condition is typed on its own line, shown only by the input prompt; the tables grow by one
// entry per condition, so a count above ten is served as typed.
void ask_conditions(console::Io& io, PowerFactorState& s) {
    s.hours_power_sum = Single{};
    s.hours_reactive_sum = Single{};
    s.hours_sum = Single{};
    s.pass_number = Single{};
    s.condition_hours.resize(1);
    s.condition_power.resize(1);
    s.condition_tan.resize(1);
    s.condition_reactive.resize(1);
    for (std::size_t i = 1; i <= s.condition_count; ++i) {
        const auto [hours, power, tan] = io.console.ask_numbers<3>("");
        s.condition_hours.push_back(hours);
        s.condition_power.push_back(power);
        s.condition_tan.push_back(tan);
        if (s.print_results) {
            io.printer.print_number(s.condition_hours[i]);
            io.printer.print_text(" ");
            io.printer.print_number(s.condition_power[i]);
            io.printer.print_text(" ");
            io.printer.print_number(s.condition_tan[i]);
            io.printer.new_line();
        }
        s.condition_reactive.push_back(single(s.condition_tan[i] * s.condition_power[i]));
        s.hours_power_sum = single(s.condition_hours[i] * s.condition_power[i] + s.hours_power_sum);
        s.hours_reactive_sum = single(s.condition_hours[i] * s.condition_reactive[i] + s.hours_reactive_sum);
        s.hours_sum = single(s.condition_hours[i] + s.hours_sum);
    }
}

// One pass of the monthly mean power factor over the current hours_reactive_sum.
void compute_mean_power_factor(PowerFactorState& s) {
    s.pass_number = single(1 + s.pass_number);
    s.mean_reactive = single(quotient(s.hours_reactive_sum, s.hours_sum));
    s.mean_tan = single(quotient(s.mean_reactive, s.mean_power));
    s.mean_angle = single(atan(Real{s.mean_tan}));
    s.mean_power_factor = single(cos(Real{s.mean_angle}));
    s.price_increase = single(100 * (0.9 - s.mean_power_factor));
}

void report_before_correction(console::Io& io, const PowerFactorState& s) {
    on_both(io, s, [&s](Channel& out) {
        out.print_text("FATTORE DI POTENZA MEDIO MENSILE=");
        out.print_number(s.mean_power_factor);
        out.new_line();
        out.print_text("AUMENTO PERCENTUALE COSTO KWH=");
        out.print_number(s.price_increase);
        out.new_line();
    });
    if (s.print_results) io.printer.new_line();
}

// "COND. DI CARICO" is one column longer than a print zone, so BATTERIA lands in the third zone.
void table_header(console::Io& io, const PowerFactorState& s) {
    on_both(io, s, [](Channel& out) {
        out.print_text("COND. DI CARICO");
        out.next_zone();
        out.print_text("BATTERIA");
        out.next_zone();
        out.print_text("COS");
        out.new_line();
    });
}

// A row of a bank table: the condition, its bank, then its power factor (a number, or a text).
template <typename PowerFactor>
void table_row(console::Io& io, const PowerFactorState& s, Single condition, PowerFactor power_factor) {
    on_both(io, s, [&](Channel& out) {
        out.print_number(condition);
        out.next_zone();
        out.print_number(s.condition_bank);
        out.next_zone();
        power_factor(out);
        out.new_line();
    });
}

// The common bank goes to every condition whose reactive power covers it; a condition with less
// gets its own bank for a tangent of 0.484, negative when its tangent is below that.
void common_bank_table(console::Io& io, PowerFactorState& s) {
    s.bank_power = single((s.mean_tan - 0.484) * s.mean_power);
    s.hours_reactive_sum = Single{};
    table_header(io, s);
    for (std::size_t i = 1; i <= s.condition_count; ++i) {
        s.residual_reactive = single(s.condition_reactive[i] - s.bank_power);
        if (s.residual_reactive >= 0) {
            s.condition_bank = s.bank_power;
        } else {
            s.residual_reactive = single(s.bank_power + s.residual_reactive);
            s.condition_bank = single((s.condition_tan[i] - 0.484) * s.condition_power[i]);
            s.residual_reactive = single(s.residual_reactive - s.condition_bank);
        }
        const Single residual_tan = single(quotient(s.residual_reactive, s.condition_power[i]));
        const Single residual_angle = single(atan(Real{residual_tan}));
        s.condition_power_factor = single(cos(Real{residual_angle}));
        table_row(io, s, single(i), [&s](Channel& out) { out.print_number(s.condition_power_factor); });
        s.hours_reactive_sum = single(s.condition_hours[i] * s.residual_reactive + s.hours_reactive_sum);
    }
}

void report_after_correction(console::Io& io, const PowerFactorState& s) {
    on_both(io, s, [&s](Channel& out) {
        out.print_text("F.D.P MEDIO MENSILE DOPO RIF.=");
        out.print_number(s.mean_power_factor);
        out.new_line();
        out.print_text("AUMENTO PERCENTUALE PREZZO KWH=");
        out.print_number(s.price_increase);
        out.print_text(" %");
        out.new_line();
    });
    if (s.print_results) io.printer.new_line();
}

// Every condition with its own bank for a power factor of 0.9; the offer and its answer are not
// printed.
void offer_full_correction(console::Io& io, PowerFactorState& s) {
    io.console.print_text("SE VUOI UN RIF. A 0.9 PREMI 1");
    io.console.new_line();
    s.full_correction_choice = io.console.ask_number("");
    if (s.full_correction_choice != 1) {
        io.delay_seconds(15);
        return;
    }
    table_header(io, s);
    for (std::size_t i = 1; i <= s.condition_count; ++i) {
        s.condition_bank = single((s.condition_tan[i] - 0.484) * s.condition_power[i]);
        table_row(io, s, single(i), [](Channel& out) { out.print_text("0.9"); });
    }
    io.delay_seconds(30);
}

}   // namespace

void PowerFactorCorrection(console::Io& io, PowerFactorState& s) {
    s.print_results = open_calculation(io, 3, kDescription, 25);
    ask_count(io, s);
    show_instructions(io, s);
    ask_conditions(io, s);
    s.mean_power = single(quotient(s.hours_power_sum, s.hours_sum));

    compute_mean_power_factor(s);
    report_before_correction(io, s);
    common_bank_table(io, s);
    compute_mean_power_factor(s);
    report_after_correction(io, s);

    // 0.89 is compared as the decimal, so a corrected mean of 0.89 held as a single gets the offer.
    if (s.mean_power_factor > 0.89) {
        io.delay_seconds(30);
        return;
    }
    offer_full_correction(io, s);
}

}   // namespace calc
