#include "calc/line_end_load_sizing.h"

#include <string_view>

#include "calc/opening.h"
#include "console/cp437.h"

namespace calc {

namespace {

// The description screen, shown before the printing question.
constexpr std::string_view kDescription[] = {
    "IL SEGUENTE PROGRAMMA ESEGUE IL DIMENSIONAMENTO DELLE LINEE ELETTRICHE ",
    "IN CAVO TRIPOLARE A BASSA TENSIONE E MEDIA TENSIONE.",
    "",
    "I DATI IN INGRESSO SONO:",
    "-coefficiente di correzione della portata",
    "-lunghezza della linea",
    "-potenza attiva massima assorbita dal carico alimentato dalla linea",
    "-tensione nominale della linea o di alimentazione del carico",
    "-tangente dell'angolo di sfasamento relativo al carico",
    "-perdita di potenza percentuale ammessa",
    "-caduta di tensione percentuale ammessa",
    "",
    "I DATI IN USCITA SONO:",
    "-sezione del cavo tripolare e relativa sigla",
    "-perdita di potenza percentuale",
    "-caduta di tensione percentuale",
};

using console::Channel;
using console::cp437;
using console::power;
using console::quotient;
using console::Real;
using console::Single;
using console::single;
using console::Where;
using console::whole;

// A labelled value with its unit, then `line_ends` line ends.
void value_line(Channel& out, std::string_view label, Single value, std::string_view unit, int line_ends,
                const Where& where = Where::current()) {
    out.print_text(label, where);
    out.print_number(value, where);
    out.print_text(unit, where);
    for (int n = 0; n < line_ends; ++n) out.new_line(where);
}

void designation_line(Channel& out, const LineEndLoadState& s, int line_ends,
                      const Where& where = Where::current()) {
    out.print_text("SIGLA DEL CAVO:3*", where);
    out.print_number(s.section, where);
    out.print_text("G5H10R/", where);
    out.print_number(s.designation_number, where);
    for (int n = 0; n < line_ends; ++n) out.new_line(where);
}

// The line data, asked again (all six values) until V exceeds the voltage the transport needs and
// is one of the six nominal voltages. The threshold is tested before the percentages are asked.
void ask_line_data(console::Console& screen, LineEndLoadState& s) {
    for (;;) {
        show_line(screen, "Batti nell'ordine L in Km, P in Kw, V in Kv, la tang. carico TA");
        const auto line_data = screen.ask_numbers<4>("");
        s.L = line_data[0];
        s.P = line_data[1];
        s.V = line_data[2];
        s.TA = line_data[3];
        s.required_voltage = single(power(s.L * s.P / 400, 0.5));
        if (s.required_voltage >= s.V) {
            show_line(screen, "IL TRASPORTO VA EFFETTUATO AD UNA TENSIONE PIU' ELEVATA");
            continue;
        }
        show_line(screen, "Batti la Perdita di potenza percentuale ammessa e la caduta di");
        show_line(screen, "tensione percentuale ammessa");
        const auto limits = screen.ask_numbers<2>("");
        s.allowed_loss = limits[0];
        s.allowed_drop = limits[1];
        if (const auto j = voltage_class(s.tables, s.V)) {
            s.voltage_class = single(*j);
            return;
        }
        show_line(screen, "Batti per V uno dei seguenti valori normalizzati:");
        show_line(screen, "0.38,3,6,10,15,20");
    }
}

// From the first row whose corrected ampacity exceeds the current upwards, the first row whose
// loss stays below the admitted loss and whose drop does not exceed the admitted drop.
bool find_section(LineEndLoadState& s) {
    const int j = whole(s.voltage_class);
    const auto carrying = first_row_carrying(s.tables, j, s.current);
    if (!carrying) return false;
    s.section_row = single(*carrying);
    s.line_factor = single(quotient(s.L * s.P, s.V * s.V * 10));
    for (; s.section_row <= kSectionRows; s.section_row = single(s.section_row + 1)) {
        const int i = whole(s.section_row);
        s.section = single(quotient(s.tables.ampacity(i, 1), s.K));
        s.resistance = s.tables.impedance(i, 2);
        s.reactance = s.tables.impedance(i, 2 + j);
        s.loss_pct = single(quotient(s.line_factor * s.resistance, s.cos_phi * s.cos_phi));
        if (s.allowed_loss <= s.loss_pct) continue;
        s.drop_pct = single((s.TA * s.reactance + s.resistance) * s.line_factor);
        if (s.allowed_drop < s.drop_pct) continue;
        return true;
    }
    return false;
}

// The inputs go to the printer only here, ahead of the results; each result goes to the screen
// first and then to the printer.
void show_results(console::Io& io, const LineEndLoadState& s) {
    auto& screen = io.console;
    auto& printer = io.printer;
    const std::string mm2 = cp437(" mm²");
    if (s.print_results) {
        value_line(printer, "COEFFICIENTE DI CORREZIONE DELLA PORTATA=", s.K, "", 1);
        value_line(printer, "LUNGHEZZA LINEA=", s.L, " Km", 1);
        value_line(printer, "POTENZA=", s.P, " Kw", 1);
        value_line(printer, "TENSIONE NOMINALE=", s.V, " Kv", 1);
        value_line(printer, "TANG. SUL CARICO=", s.TA, "", 1);
        value_line(printer, "PERDITA DI POTENZA PERCENTUALE AMMESSA=", s.allowed_loss, " %", 1);
        value_line(printer, "CADUTA DI TENSIONE PERCENTUALE AMMESSA=", s.allowed_drop, " %", 2);
    }
    screen.new_line();
    screen.new_line();
    value_line(screen, "SEZIONE=", s.section, mm2, 2);
    if (s.print_results) value_line(printer, "SEZIONE=", s.section, mm2, 2);
    designation_line(screen, s, 2);
    if (s.print_results) designation_line(printer, s, 2);
    value_line(screen, "PERDITA POTENZA PERCENTUALE=", s.loss_pct, " %", 2);
    if (s.print_results) value_line(printer, "PERDITA POTENZA PERCENTUALE=", s.loss_pct, " %", 2);
    value_line(screen, "CADUTA TENSIONE PERCENTUALE=", s.drop_pct, " %", 1);
    if (s.print_results) value_line(printer, "CADUTA TENSIONE PERCENTUALE=", s.drop_pct, " %", 2);
}

// No section of the tables suffices. The printer splits the advice one word later than the screen.
void show_advice(console::Io& io, const LineEndLoadState& s) {
    show_line(io.console, "DEVI IMPIEGARE DUE CAVI IN PARALLELO O AUMENTARE LA TENSIONE O ");
    show_line(io.console, "RIFASARE SE IL F.D.P. E'<0.9");
    if (s.print_results) {
        show_line(io.printer, "DEVI IMPIEGARE DUE CAVI IN PARALLELO O AUMENTARE LA TENSIONE ");
        show_line(io.printer, "O RIFASARE SE IL F.D.P. E'<0.9");
    }
}

}   // namespace

void LineEndLoadSizing(console::Io& io, DataTable& data, LineEndLoadState& s) {
    auto& screen = io.console;
    s.print_results = open_calculation(io, 1, kDescription, 30);

    show_line(screen, "Batti il coefficiente di correzione della portata(0<x<1)");
    s.K = screen.ask_number("");
    load_cable_tables(s.tables, data, s.K, kLineEndCableItems);

    ask_line_data(screen, s);

    s.designation_number = s.tables.voltage(2, whole(s.voltage_class));
    s.phi = single(atan(Real{s.TA}));
    s.cos_phi = single(cos(Real{s.phi}));
    s.divisor = single(s.V * 1.732 * s.cos_phi);
    s.current = single(quotient(s.P, s.divisor));

    if (find_section(s))
        show_results(io, s);
    else
        show_advice(io, s);
    io.delay_seconds(15);
}

}   // namespace calc
