#include "calc/motor_plant_power.h"

#include <cstdint>
#include <string_view>

#include "calc/data_table.h"
#include "calc/motor_tables.h"
#include "calc/opening.h"
#include "console/arith.h"
#include "console/echo.h"
#include "console/location.h"

namespace calc {

namespace {

// The description screen, shown before the printing question.
constexpr std::string_view kDescription[] = {
    "IL SEGUENTE PROGRAMMA EFFETTUA IL CALCOLO",
    "DELLA POTENZA IMPEGNATA DA UN IMPIANTO DI FORZA MOTRICE",
    "",
    "I DATI DI INGRESSO SONO:",
    "-numero gruppi di utilizzatori suddivisi per medesimo",
    "azionamento e potenza",
    "-potenza resa da un motore",
    "-numero macchine di un gruppo",
    "-tipo di azionamento",
    "",
    "I DATI IN USCITA SONO:",
    "-potenza impegnata in Kw",
    "-potenza reattiva impegnata in Kvar",
};

const console::LocationBase kLocationBase{9000};

using console::Echo;
using console::Lines;
using console::power;
using console::quotient;
using console::Real;
using console::Single;
using console::single;
using console::whole;

void ask_group_count(console::Io& io, const Echo& out, MotorPlantPowerState& s) {
    out.show(Lines()
                 .line("SUDDIVIDI GLI UTILIZZATORI IN GRUPPI PER MEDESIMO AZIONAMENTO")
                 .line("E POTENZA, BATTI IL NUMERO DI GRUPPI"));
    s.group_count = io.console.ask_number("");
}

// The printer gets the group count and the instructions, but not the list of admitted powers.
void show_instructions(const Echo& out, const MotorPlantPowerState& s) {
    constexpr std::string_view kInstructions[] = {
        "PER OGNI GRUPPO BATTI LA POTENZA RESA DAL MOTORE IN Kw,",
        "IL NUMERO DI MOTORI E POI BATTI 1 SE MOLE, 2 SE PRESSE",
        "3 SE MACCHINE UTENSILI",
        "4 SE SISTEMI DI SOLLEVAMENTO, 5 SE TRASPORTATORI, 6 SE FRANTOI",
        "7 SE POMPE O VENTILATORI",
    };
    out.show(Lines()
                 .lines(kInstructions)
                 .end()
                 .line("I VALORI DI POTENZA AMMESSA DAI MOTORI SONO I SEGUENTI IN Kw:")
                 .line("0.25 - 0.55 - 1.1 - 2.2 - 3 - 5.5 - 11 - 22 - 30")
                 .end());
    out.print(Lines().text("NUMERO GRUPPI").number(s.group_count).end().end().lines(kInstructions).end());
}

// Why a group's line is refused, the motor power first; empty when it is accepted. The drive type
// is tested as typed, before it is taken to the nearest whole number (a half to the even one): 0.5
// and 7.5, which would become 0 and 8, are refused, and so is one too large for a whole number.
std::string_view refusal(const MotorPlantPowerState& s) {
    if (rating_row_of(s.tables, s.motor_power) > kMotorSizes)
        return "POTENZA NON AMMESSA: BATTI UNO DEI VALORI ELENCATI";
    if (!(s.drive_type > 0.5 && s.drive_type < 7.5))
        return "TIPO DI AZIONAMENTO NON AMMESSO: BATTI UN NUMERO DA 1 A 7";
    return {};
}

// One line of three numbers, with no group number shown, asked again after a refusal; the printer
// gets the accepted line in print zones.
void ask_group(console::Io& io, const Echo& out, MotorPlantPowerState& s) {
    for (;;) {
        const auto [motor_power, motor_count, drive_type] = io.console.ask_numbers<3>("");
        s.motor_power = motor_power;
        s.motor_count = motor_count;
        s.drive_type = drive_type;
        const std::string_view refused = refusal(s);
        if (refused.empty()) break;
        out.show(Lines().line(refused));
    }
    out.print(Lines().number(s.motor_power).zone().number(s.motor_count).zone().number(s.drive_type).end());
}

// The accepted line finds its row in every table, so no division here divides by zero.
void compute_group(MotorPlantPowerState& s) {
    const MotorTables& t = s.tables;
    s.rating_row = single(rating_row_of(t, s.motor_power));
    s.efficiency = t.rating(whole(s.rating_row), 2);
    s.rated_power_factor = t.rating(whole(s.rating_row), 3);
    s.utilisation_coefficient = t.drive_type(whole(s.drive_type));
    s.load_row = single(load_row_of(t, s.utilisation_coefficient));
    s.rated_column = single(rated_column_of(t, s.rated_power_factor));
    s.operating_power_factor = t.load_power_factor(whole(s.load_row), whole(s.rated_column));
    s.simultaneity_row = single(simultaneity_row_of(t, s.motor_count));
    s.simultaneity_coefficient = t.simultaneity(whole(s.simultaneity_row), 2);

    s.group_power = single(
        quotient(s.motor_count * s.motor_power * s.utilisation_coefficient * s.simultaneity_coefficient,
                 s.efficiency));
    s.group_apparent_power = single(quotient(s.group_power, s.operating_power_factor));
    const Real apparent = s.group_apparent_power;
    const Real active = s.group_power;
    s.group_reactive_power = single(power(apparent * apparent - active * active, 0.5));

    s.committed_power = single(s.group_power + s.committed_power);
    s.committed_reactive_power = single(s.group_reactive_power + s.committed_reactive_power);
}

Lines results_block(const MotorPlantPowerState& s) {
    Lines block;
    block.value("POTENZA IMPEGNATA=", s.committed_power, " Kw").end();
    block.value("POTENZA REATTIVA IMPEGNATA=", s.committed_reactive_power, " Kvar").end();
    block.line("PUO' VALERE L'OPPORTUNITA' DI AUMENTARE QUESTI VALORI DEL 10%");
    return block;
}

}   // namespace

void MotorPlantPower(console::Io& io, DataTable& data, MotorPlantPowerState& s, int option) {
    s.print_results = open_calculation(io, option, kDescription, 20);
    const Echo out(io, s.print_results);
    load_motor_tables(s.tables, data);
    ask_group_count(io, out, s);
    show_instructions(out, s);

    s.committed_power = Single{};
    s.committed_reactive_power = Single{};
    const Real last_group = s.group_count;
    for (std::int64_t group = 1; group <= last_group; ++group) {
        ask_group(io, out, s);
        compute_group(s);
    }

    const Lines results = results_block(s);
    out.show(results);
    out.print(Lines().end());   // the printer gets one line end more, ahead of the results
    out.print(results);
    io.delay_seconds(20);
}

}   // namespace calc
