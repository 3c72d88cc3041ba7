#include "calc/radial_line_sizing.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "calc/cable_tables.h"
#include "calc/count_question.h"
#include "calc/data_table.h"
#include "calc/opening.h"
#include "console/arith.h"
#include "console/echo.h"
#include "console/location.h"
#include "machine/code_page_437.h"

namespace calc {

namespace {

const console::LocationBase kLocationBase{6000};

using console::Echo;
using console::Lines;
using console::quotient;
using console::Real;
using console::Single;
using console::single;
using console::whole;
using machine::to_cp437;

// Entry k of a per-load table, which grows to hold it: the loads typed set the room.
Single& entry(std::vector<Single>& table, std::size_t k) {
    // Growing may move the table, so a reference from an earlier call must not be used after a
    // call with a larger k.
    if (table.size() <= k) table.resize(k + 1);
    return table[k];
}

constexpr std::string_view kDescription[] = {
    "IL SEGUENTE PROGRAMMA ESEGUE IL DIMENSIONAMENTO DI LINEE RADIALI",
    "IN CAVO A SEZIONE NON COSTANTE.",
    "",
    "I DATI IN INGRESSO SONO:",
    "-coefficiente di correzione della portata",
    "-tensione nominale",
    "-perdita di potenza percentuale ammessa",
    "-caduta di tensione percentuale ammessa",
    "-numero dei carichi alimentati",
    "-distanza dei carichi dal punto di alimentazione",
    "-potenza e tangente di ogni carico",
    "",
    "I DATI IN USCITA SONO:",
    "-corrente in ogni tratto di linea",
    "-sezione di ogni tratto della linea",
    "-perdita di potenza percentuale totale",
    "-caduta di tensione percentuale totale",
};

// Asked again, all three values, until V is one of the six nominal voltages. Every attempt goes to
// the printer before V is tested.
void ask_voltage_and_limits(console::Io& io, const Echo& out, RadialLineSizingState& s) {
    for (;;) {
        out.show(Lines()
                     .line("Batti tensione in Kv, perdita di potenza percentuale ammessa,")
                     .line("caduta di tensione percentuale ammessa."));
        const auto [V, allowed_loss, allowed_drop] = io.console.ask_numbers<3>("");
        s.V = V;
        s.allowed_loss = allowed_loss;
        s.allowed_drop = allowed_drop;
        out.print(Lines()
                      .value("TENSIONE IN Kv=", s.V)
                      .value("PERDITA DI POTENZA PERCENTUALE AMMESSA=", s.allowed_loss, " %")
                      .value("CADUTA DI TENSIONE PERCENTUALE AMMESSA=", s.allowed_drop, " %"));
        if (const auto j = voltage_class(s.tables, s.V)) {
            s.voltage_class = single(*j);
            s.designation_number = s.tables.voltage(2, *j);
            return;
        }
        out.show(Lines().line("Batti per V uno dei seguenti valori standard:").line("0.38,3,6,10,15,20"));
    }
}

// One distance a line, for k = 1, 2, ... as long as k does not pass N (which may be fractional).
// A distance below the one before it (the feeding point is at 0) would make a stretch of negative
// length, whose loss and drop would lower the totals: it is refused with a notice and asked again.
// An equal distance is two loads at one point, a stretch of 0.
void ask_distances(console::Io& io, const Echo& out, RadialLineSizingState& s) {
    out.show(Lines()
                 .line("Batti, una per volta, le distanze in Km dei carichi dal punto di ")
                 .line("alimentazione")
                 .end());
    entry(s.distance, 0) = single(0);
    out.print(Lines()
                  .line("DISTANZE IN Km DEI CARICHI DAL PUNTO DI ALIMENTAZIONE")
                  .value("NUMERO CARICHI ALIMENTATI=", s.load_count));
    for (std::size_t k = 1; k <= s.load_count; ++k) {
        for (;;) {
            entry(s.distance, k) = io.console.ask_number("");
            if (s.distance[k] >= s.distance[k - 1]) break;
            out.show(Lines().line("UNA DISTANZA NON PUO' ESSERE MINORE DELLA PRECEDENTE"));
        }
        out.print(Lines().value("", s.distance[k]));
        entry(s.stretch_length, k) = single(s.distance[k] - s.distance[k - 1]);
    }
}

// One load a line; a load of 0 kW is refused with a notice and its line asked again (the question
// above the lines is for all loads and is not repeated).
void ask_powers(console::Io& io, const Echo& out, RadialLineSizingState& s) {
    out.show(Lines().line("Batti la potenza in Kw e la tangente per ogni carico"));
    s.total_power = single(0);
    out.print(Lines().line("POTENZA IN Kw E TANGENTE PER OGNI CARICO"));
    for (std::size_t k = 1; k <= s.load_count; ++k) {
        for (;;) {
            const auto [power, tan] = io.console.ask_numbers<2>("");
            // A refused pair is stored too, but the next attempt overwrites the same entry; only
            // the accepted pair is printed.
            entry(s.load_power, k) = power;
            entry(s.load_tan, k) = tan;
            if (s.load_power[k] != 0) break;
            out.show(Lines().line("LA POTENZA DI UN CARICO NON PUO' ESSERE 0"));
        }
        out.print(Lines().number(s.load_power[k]).text("/").number(s.load_tan[k]).end());
        entry(s.load_reactive, k) = single(s.load_tan[k] * s.load_power[k]);
        s.total_power = single(s.load_power[k] + s.total_power);
    }
}

// Stretch by stretch from the feeding point. False as soon as no corrected ampacity exceeds a
// stretch current. Only powers of opposite signs can add up to 0 kW for a stretch, and its tangent
// then divides by zero.
bool size_stretches(RadialLineSizingState& s) {
    const int j = whole(s.voltage_class);
    s.total_loss = single(0);
    s.total_drop = single(0);
    for (std::size_t k = 1; k <= s.load_count; ++k) {
        s.stretch_power = single(0);
        s.stretch_reactive = single(0);
        // Stretch k carries load k and those beyond it. Active and reactive power are summed apart
        // because the loads may differ in tangent. Loads of 100 and 60 kW, both with tangent 0.75,
        // give 160 kW and 120 kvar in stretch 1, 60 kW and 45 kvar in stretch 2.
        for (std::size_t m = k; m <= s.load_count; ++m) {
            s.stretch_power = single(s.load_power[m] + s.stretch_power);
            s.stretch_reactive = single(s.load_reactive[m] + s.stretch_reactive);
        }
        s.stretch_tan = single(quotient(s.stretch_reactive, s.stretch_power));
        // The arctangent stays between -90 and 90 degrees, so the sign of the tangent passes to
        // the sine alone, and through it to the reactance term of the drop.
        s.phi = single(atan(Real{s.stretch_tan}));
        s.cos_phi = single(cos(Real{s.phi}));
        s.sin_phi = single(sin(Real{s.phi}));
        // kW over kV gives amperes with no further factor: 160 kW at 10 kV and cosine 0.8 is 160 /
        // (17.32 * 0.8), about 11.5 A.
        entry(s.stretch_current, k) = single(quotient(s.stretch_power, (s.V * 1.732) * s.cos_phi));
        const Single& current = s.stretch_current[k];

        const auto row = first_row_carrying(s.tables, j, current);
        // The totals are only partial at this point, so the caller must not turn them into
        // percentages.
        if (!row) return false;
        s.section_row = single(*row);
        const int i = *row;
        // Dividing by K undoes the correction, which the loaded table is taken to carry in column
        // 1 as well: with K = 0.8, an entry of 40 stands for a section of 50 mm².
        entry(s.stretch_section, k) = single(quotient(s.tables.ampacity(i, 1), s.K));
        // The resistance is read from column 2 whatever the voltage; the reactance column depends
        // on the voltage class, class 1 reading column 3.
        s.resistance = s.tables.impedance(i, 2);
        s.reactance = s.tables.impedance(i, 2 + j);

        // Three conductors heat up, and 1000 turns W into kW: 0.5 ohm/km, 100 A and 2 km lose 3 *
        // 0.5 * 10000 * 2 / 1000 = 30 kW.
        s.stretch_loss = single((((s.resistance * 3) * (current * current)) * s.stretch_length[k]) / 1000);
        // Line-to-line drop, turned from V into kV to match V. With 100 A, 2 km, cosine 0.8, sine
        // 0.6, 0.5 ohm/km and 0.1 ohm/km reactance it is 173.2 * 0.46 * 2 / 1000, about 0.159 kV.
        s.stretch_drop =
            single((((current * 1.732) * ((s.cos_phi * s.resistance) + (s.sin_phi * s.reactance))) *
                    s.stretch_length[k]) /
                   1000);
        s.total_loss = single(s.stretch_loss + s.total_loss);
        s.total_drop = single(s.stretch_drop + s.total_drop);
    }
    return true;
}

Lines no_section_block() {
    return Lines().line(to_cp437("OCCORRONO SEZIONI MAGGIORI DI 185 mm²"));
}

Lines limits_block(const RadialLineSizingState& s) {
    Lines block;
    block.value("PERDITA PERCENTUALE=", s.total_loss_pct, " %").end();
    block.value("CADUTA PERCENTUALE=", s.total_drop_pct, " %").end();
    block.line("INIZIA IL PROGRAMMA BATTENDO UN COEFFICIENTE DI CORREZIONE PORTATA");
    block.line("MINORE E/O UNA TENSIONE NOMINALE MAGGIORE E/O AUMENTANDO");
    block.line("LA PERDITA DI POTENZA PERCENTUALE AMMESSA E PARIMENTI LA");
    block.line("CADUTA DI TENSIONE PERCENTUALE AMMESSA");
    return block;
}

Lines results_block(const RadialLineSizingState& s) {
    Lines block;
    block.end().line(to_cp437("CORRENTI(A) E SEZIONI(mm²)")).end();
    for (std::size_t k = 1; k <= s.load_count; ++k)
        block.text("I=").number(s.stretch_current[k]).zone().text("S=").number(s.stretch_section[k]).end();
    block.end();
    block.value("PERDITA DI POTENZA PERCENTUALE=", s.total_loss_pct, " %").end();
    block.value("CADUTA DI TENSIONE PERCENTUALE=", s.total_drop_pct, " %").end();
    block.value("CAVI 3*S G5H10R/", s.designation_number);
    return block;
}

}   // namespace

void RadialLineSizing(console::Io& io, DataTable& data, RadialLineSizingState& s, int option) {
    s.print_results = open_calculation(io, option, kDescription, 30);
    const Echo out(io, s.print_results);

    s.K = ask_correction_coefficient(io, out);
    out.print(Lines().value("COEFFICIENTE DI CORREZIONE DELLA PORTATA=", s.K));
    load_cable_tables(s.tables, data, s.K, kRadialCableItems);

    ask_voltage_and_limits(io, out, s);
    s.load_count = ask_count(io, out, "Numero carichi alimentati");
    ask_distances(io, out, s);
    ask_powers(io, out, s);

    // Each block goes whole to the screen, then to the printer, then the pause before the menu.
    if (!size_stretches(s)) {
        out.show_and_print(no_section_block());
        io.delay_seconds(10);
        return;
    }

    s.total_loss_pct = single(quotient(100 * s.total_loss, s.total_power));
    s.total_drop_pct = single(quotient(100 * s.total_drop, s.V));
    out.print(Lines().value("COEFFICIENTE DI CORREZIONE DELLA PORTATA", s.K));

    if (s.allowed_loss > s.total_loss_pct && s.allowed_drop > s.total_drop_pct) {
        out.show_and_print(results_block(s));
        io.delay_seconds(30);
    } else {
        out.show_and_print(limits_block(s));
        io.delay_seconds(25);
    }
}

}   // namespace calc
