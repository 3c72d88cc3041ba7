#include "calc/power_factor_correction.h"

#include <cstddef>
#include <string_view>

#include "calc/count_question.h"
#include "calc/opening.h"
#include "console/arith.h"
#include "console/echo.h"
#include "console/location.h"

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

const console::LocationBase kLocationBase{7000};

using console::Echo;
using console::Lines;
using console::quotient;
using console::Real;
using console::Single;
using console::single;

// The printer gets the accepted count only.
void ask_condition_count(console::Io& io, const Echo& out, PowerFactorCorrectionState& s) {
    s.condition_count = ask_count(io, out, "NUMERO CONDIZIONI DI CARICO");
    out.print(Lines().text("NUMERO CONDIZIONI DI CARICO").number(s.condition_count).end());
}

void show_instructions(const Echo& out) {
    constexpr std::string_view kLines[] = {
        "BATTERE PER OGNI CONDIZIONE DI CARICO IL NUMERO DI ORE MENSILI",
        "LA POTENZA ASSORBITA DAL CARICO, LA TANGENTE DELL'ANGOLO DI",
        "SFASAMENTO, RELATIVI A TALE CONDIZIONE",
    };
    out.show(Lines().lines(kLines));
    out.print(Lines().end().lines(kLines).end());
}

// Each condition is typed on its own line, shown only by the input prompt; the tables grow by one
// entry per condition, so a count above ten is served as typed.
void ask_conditions(console::Io& io, const Echo& out, PowerFactorCorrectionState& s) {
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
        out.print(Lines()
                      .number(s.condition_hours[i])
                      .text(" ")
                      .number(s.condition_power[i])
                      .text(" ")
                      .number(s.condition_tan[i])
                      .end());
        s.condition_reactive.push_back(single(s.condition_tan[i] * s.condition_power[i]));
        s.hours_power_sum = single(s.condition_hours[i] * s.condition_power[i] + s.hours_power_sum);
        s.hours_reactive_sum = single(s.condition_hours[i] * s.condition_reactive[i] + s.hours_reactive_sum);
        s.hours_sum = single(s.condition_hours[i] + s.hours_sum);
    }
}

// One pass of the monthly mean power factor over the current hours_reactive_sum.
void compute_mean_power_factor(PowerFactorCorrectionState& s) {
    s.pass_number = single(1 + s.pass_number);
    s.mean_reactive = single(quotient(s.hours_reactive_sum, s.hours_sum));
    s.mean_tan = single(quotient(s.mean_reactive, s.mean_power));
    s.mean_angle = single(atan(Real{s.mean_tan}));
    s.mean_power_factor = single(cos(Real{s.mean_angle}));
    s.price_increase = single(100 * (0.9 - s.mean_power_factor));
}

// Each block goes whole to the screen, then to the printer, which ends it with one more line end.
void report_before_correction(const Echo& out, const PowerFactorCorrectionState& s) {
    out.show_and_print(Lines()
                           .text("FATTORE DI POTENZA MEDIO MENSILE=")
                           .number(s.mean_power_factor)
                           .end()
                           .text("AUMENTO PERCENTUALE COSTO KWH=")
                           .number(s.price_increase)
                           .end());
    out.print(Lines().end());
}

// "COND. DI CARICO" is one column longer than a print zone, so BATTERIA lands in the third zone.
Lines table_header() {
    return Lines().text("COND. DI CARICO").zone().text("BATTERIA").zone().text("COS").end();
}

// A row of a bank table: the condition, its bank, then its power factor.
Lines table_row(const PowerFactorCorrectionState& s, Single condition) {
    Lines row;
    row.number(condition).zone().number(s.condition_bank).zone();
    return row;
}

// The common bank goes to every condition whose reactive power covers it; a condition with less
// gets its own bank for a tangent of 0.484, negative when its tangent is below that.
void bank_condition(PowerFactorCorrectionState& s, std::size_t i) {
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
}

// A condition of 0 kW, the plant at rest for its hours, needs no bank and has nothing to correct.
void rest_condition(PowerFactorCorrectionState& s) {
    s.condition_bank = Single{};
    s.residual_reactive = Single{};
    s.condition_power_factor = single(1);
}

void common_bank_table(const Echo& out, PowerFactorCorrectionState& s) {
    s.bank_power = single((s.mean_tan - 0.484) * s.mean_power);
    s.hours_reactive_sum = Single{};
    out.show_and_print(table_header());
    for (std::size_t i = 1; i <= s.condition_count; ++i) {
        if (s.condition_power[i] == 0)
            rest_condition(s);
        else
            bank_condition(s, i);
        out.show_and_print(table_row(s, single(i)).number(s.condition_power_factor).end());
        s.hours_reactive_sum = single(s.condition_hours[i] * s.residual_reactive + s.hours_reactive_sum);
    }
}

void report_after_correction(const Echo& out, const PowerFactorCorrectionState& s) {
    out.show_and_print(Lines()
                           .text("F.D.P MEDIO MENSILE DOPO RIF.=")
                           .number(s.mean_power_factor)
                           .end()
                           .value("AUMENTO PERCENTUALE PREZZO KWH=", s.price_increase, " %"));
    out.print(Lines().end());
}

// Every condition with its own bank for a power factor of 0.9; the offer and its answer are not
// printed.
void offer_full_correction(console::Io& io, const Echo& out, PowerFactorCorrectionState& s) {
    out.show(Lines().line("SE VUOI UN RIF. A 0.9 PREMI 1"));
    s.full_correction_choice = io.console.ask_number("");
    if (s.full_correction_choice != 1) {
        io.delay_seconds(15);
        return;
    }
    out.show_and_print(table_header());
    for (std::size_t i = 1; i <= s.condition_count; ++i) {
        s.condition_bank = single((s.condition_tan[i] - 0.484) * s.condition_power[i]);
        out.show_and_print(table_row(s, single(i)).text("0.9").end());
    }
    io.delay_seconds(30);
}

}   // namespace

void PowerFactorCorrection(console::Io& io, PowerFactorCorrectionState& s, int option) {
    s.print_results = open_calculation(io, option, kDescription, 25);
    const Echo out(io, s.print_results);
    ask_condition_count(io, out, s);
    show_instructions(out);
    ask_conditions(io, out, s);
    s.mean_power = single(quotient(s.hours_power_sum, s.hours_sum));

    compute_mean_power_factor(s);
    report_before_correction(out, s);
    common_bank_table(out, s);
    compute_mean_power_factor(s);
    report_after_correction(out, s);

    // 0.89 is compared as the decimal, so a corrected mean of 0.89 held as a single gets the offer.
    if (s.mean_power_factor > 0.89) {
        io.delay_seconds(30);
        return;
    }
    offer_full_correction(io, out, s);
}

}   // namespace calc
