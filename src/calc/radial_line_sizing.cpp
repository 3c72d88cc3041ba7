#include "calc/radial_line_sizing.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "calc/opening.h"
#include "console/cp437.h"

namespace calc {

namespace {

using console::Channel;
using console::cp437;
using console::quotient;
using console::Real;
using console::Single;
using console::single;
using console::Where;
using console::whole;

// A label, a value and its unit, then the line end.
void value_line(Channel& out, std::string_view label, Single value, std::string_view unit = "",
                const Where& where = Where::current()) {
    out.print_text(label, where);
    out.print_number(value, where);
    out.print_text(unit, where);
    out.new_line(where);
}

// Entry k of a per-load table, which grows to hold it: the loads typed set the room.
Single& entry(std::vector<Single>& table, std::size_t k) {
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
void ask_voltage_and_limits(console::Io& io, RadialLineState& s) {
    auto& screen = io.console;
    for (;;) {
        show_line(screen, "Batti tensione in Kv, perdita di potenza percentuale ammessa,");
        show_line(screen, "caduta di tensione percentuale ammessa.");
        const auto typed = screen.ask_numbers<3>("");
        s.V = typed[0];
        s.allowed_loss = typed[1];
        s.allowed_drop = typed[2];
        if (s.print_results) {
            value_line(io.printer, "TENSIONE IN Kv=", s.V);
            value_line(io.printer, "PERDITA DI POTENZA PERCENTUALE AMMESSA=", s.allowed_loss, " %");
            value_line(io.printer, "CADUTA DI TENSIONE PERCENTUALE AMMESSA=", s.allowed_drop, " %");
        }
        if (const auto j = voltage_class(s.tables, s.V)) {
            s.voltage_class = single(*j);
            s.designation_number = s.tables.voltage(2, *j);
            return;
        }
        show_line(screen, "Batti per V uno dei seguenti valori standard:");
        show_line(screen, "0.38,3,6,10,15,20");
    }
}

// One distance a line, for k = 1, 2, ... as long as k does not pass N (which may be fractional).
void ask_distances(console::Io& io, RadialLineState& s) {
    auto& screen = io.console;
    show_line(screen, "Batti, una per volta, le distanze in Km dei carichi dal punto di ");
    show_line(screen, "alimentazione");
    screen.new_line();
    entry(s.distance, 0) = single(0);
    if (s.print_results) {
        show_line(io.printer, "DISTANZE IN Km DEI CARICHI DAL PUNTO DI ALIMENTAZIONE");
        value_line(io.printer, "NUMERO CARICHI ALIMENTATI=", s.load_count);
    }
    for (std::size_t k = 1; k <= s.load_count; ++k) {
        entry(s.distance, k) = screen.ask_number("");
        if (s.print_results) value_line(io.printer, "", s.distance[k]);
        entry(s.stretch_length, k) = single(s.distance[k] - s.distance[k - 1]);
    }
}

void ask_powers(console::Io& io, RadialLineState& s) {
    auto& screen = io.console;
    show_line(screen, "Batti la potenza in Kw e la tangente per ogni carico");
    s.total_power = single(0);
    if (s.print_results) show_line(io.printer, "POTENZA IN Kw E TANGENTE PER OGNI CARICO");
    for (std::size_t k = 1; k <= s.load_count; ++k) {
        const auto typed = screen.ask_numbers<2>("");
        entry(s.load_power, k) = typed[0];
        entry(s.load_tan, k) = typed[1];
        if (s.print_results) {
            io.printer.print_number(s.load_power[k]);
            io.printer.print_text("/");
            io.printer.print_number(s.load_tan[k]);
            io.printer.new_line();
        }
        entry(s.load_reactive, k) = single(s.load_tan[k] * s.load_power[k]);
        s.total_power = single(s.load_power[k] + s.total_power);
    }
}

// Stretch by stretch from the feeding point, stretch 1 always (the test that ends the sequence
// follows each stretch). False as soon as no corrected ampacity exceeds a stretch current.
bool size_stretches(RadialLineState& s) {
    const int j = whole(s.voltage_class);
    s.total_loss = single(0);
    s.total_drop = single(0);
    std::size_t k = 1;
    do {
        s.stretch_power = single(0);
        s.stretch_reactive = single(0);
        for (std::size_t m = k; m <= s.load_count; ++m) {
            s.stretch_power = single(s.load_power[m] + s.stretch_power);
            s.stretch_reactive = single(s.load_reactive[m] + s.stretch_reactive);
        }
        s.stretch_tan = single(quotient(s.stretch_reactive, s.stretch_power));
        s.phi = single(atan(Real{s.stretch_tan}));
        s.cos_phi = single(cos(Real{s.phi}));
        s.sin_phi = single(sin(Real{s.phi}));
        entry(s.stretch_current, k) = single(quotient(s.stretch_power, (s.V * 1.732) * s.cos_phi));
        const Single& current = s.stretch_current[k];

        const auto row = first_row_carrying(s.tables, j, current);
        if (!row) return false;
        s.section_row = single(*row);
        const int i = *row;
        entry(s.stretch_section, k) = single(quotient(s.tables.ampacity(i, 1), s.K));
        s.R = s.tables.impedance(i, 2);
        s.X = s.tables.impedance(i, 2 + j);

        s.stretch_loss = single((((s.R * 3) * (current * current)) * s.stretch_length[k]) / 1000);
        s.stretch_drop = single(
            (((current * 1.732) * ((s.cos_phi * s.R) + (s.sin_phi * s.X))) * s.stretch_length[k]) / 1000);
        s.total_loss = single(s.stretch_loss + s.total_loss);
        s.total_drop = single(s.stretch_drop + s.total_drop);
        ++k;
    } while (s.load_count >= k);
    return true;
}

void no_section_block(Channel& out) {
    show_line(out, cp437("OCCORRONO SEZIONI MAGGIORI DI 185 mm²"));
}

void limits_block(Channel& out, const RadialLineState& s) {
    value_line(out, "PERDITA PERCENTUALE=", s.total_loss_pct, " %");
    out.new_line();
    value_line(out, "CADUTA PERCENTUALE=", s.total_drop_pct, " %");
    out.new_line();
    show_line(out, "INIZIA IL PROGRAMMA BATTENDO UN COEFFICIENTE DI CORREZIONE PORTATA");
    show_line(out, "MINORE E/O UNA TENSIONE NOMINALE MAGGIORE E/O AUMENTANDO");
    show_line(out, "LA PERDITA DI POTENZA PERCENTUALE AMMESSA E PARIMENTI LA");
    show_line(out, "CADUTA DI TENSIONE PERCENTUALE AMMESSA");
}

void results_block(Channel& out, const RadialLineState& s) {
    out.new_line();
    show_line(out, cp437("CORRENTI(A) E SEZIONI(mm²)"));
    out.new_line();
    for (std::size_t k = 1; k <= s.load_count; ++k) {
        out.print_text("I=");
        out.print_number(s.stretch_current[k]);
        out.next_zone();
        out.print_text("S=");
        out.print_number(s.stretch_section[k]);
        out.new_line();
    }
    out.new_line();
    value_line(out, "PERDITA DI POTENZA PERCENTUALE=", s.total_loss_pct, " %");
    out.new_line();
    value_line(out, "CADUTA DI TENSIONE PERCENTUALE=", s.total_drop_pct, " %");
    out.new_line();
    value_line(out, "CAVI 3*S G5H10R/", s.designation_number);
}

// The block on the screen, then the same block on the printer, then the pause before the menu.
template <typename Block>
void end_with(console::Io& io, const RadialLineState& s, Block block, int pause_s) {
    block(io.console);
    if (s.print_results) block(io.printer);
    io.delay_seconds(pause_s);
}

}   // namespace

void RadialLineSizing(console::Io& io, DataTable& data, RadialLineState& s) {
    auto& screen = io.console;
    s.print_results = open_calculation(io, 2, kDescription, 30);

    show_line(screen, "Batti il coefficiente di correzione della portata(0<x<1)");
    s.K = screen.ask_number("");
    if (s.print_results) value_line(io.printer, "COEFFICIENTE DI CORREZIONE DELLA PORTATA=", s.K);
    load_cable_tables(s.tables, data, s.K, kRadialCableItems);

    ask_voltage_and_limits(io, s);
    show_line(screen, "Numero carichi alimentati");
    s.load_count = screen.ask_number("");
    ask_distances(io, s);
    ask_powers(io, s);

    if (!size_stretches(s)) {
        end_with(io, s, no_section_block, 10);
        return;
    }

    s.total_loss_pct = single(quotient(100 * s.total_loss, s.total_power));
    s.total_drop_pct = single(quotient(100 * s.total_drop, s.V));
    if (s.print_results) value_line(io.printer, "COEFFICIENTE DI CORREZIONE DELLA PORTATA", s.K);

    if (s.allowed_loss > s.total_loss_pct && s.allowed_drop > s.total_drop_pct)
        end_with(
            io, s, [&s](Channel& out) { results_block(out, s); }, 30);
    else
        end_with(
            io, s, [&s](Channel& out) { limits_block(out, s); }, 25);
}

}   // namespace calc
