#include "calc/line_end_load_sizing.h"

#include <cmath>
#include <string>
#include <string_view>

#include "calc/cable_tables.h"
#include "calc/data_table.h"
#include "calc/opening.h"
#include "console/arith.h"
#include "console/echo.h"
#include "console/location.h"
#include "machine/code_page_437.h"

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

const console::LocationBase kLocationBase{5000};

using console::Echo;
using console::Lines;
using console::power;
using console::quotient;
using console::Real;
using console::single;
using console::whole;
using machine::to_cp437;

// The line data, asked again (all six values) until V exceeds the voltage the transport needs and
// is one of the six nominal voltages. The threshold is tested before the percentages are asked.
void ask_line_data(console::Io& io, const Echo& out, LineEndLoadSizingState& s) {
    for (;;) {
        out.show(Lines().line("Batti nell'ordine L in Km, P in Kw, V in Kv, la tang. carico TA"));
        const auto [L, P, V, TA] = io.console.ask_numbers<4>("");
        s.L = L;
        s.load_power = P;
        s.V = V;
        s.load_tan = TA;
        s.required_voltage = single(power(s.L * s.load_power / 400, 0.5));
        if (s.required_voltage >= s.V) {
            out.show(Lines().line("IL TRASPORTO VA EFFETTUATO AD UNA TENSIONE PIU' ELEVATA"));
            continue;
        }
        out.show(Lines()
                     .line("Batti la Perdita di potenza percentuale ammessa e la caduta di")
                     .line("tensione percentuale ammessa"));
        const auto [allowed_loss, allowed_drop] = io.console.ask_numbers<2>("");
        s.allowed_loss = allowed_loss;
        s.allowed_drop = allowed_drop;
        if (const auto j = voltage_class(s.tables, s.V)) {
            s.voltage_class = single(*j);
            return;
        }
        out.show(Lines().line("Batti per V uno dei seguenti valori normalizzati:").line("0.38,3,6,10,15,20"));
    }
}

// From the first row whose corrected ampacity exceeds the current upwards, the first row whose
// loss stays below the admitted loss and whose drop does not exceed the admitted drop.
bool find_section(LineEndLoadSizingState& s) {
    const int j = whole(s.voltage_class);
    const auto carrying = first_row_carrying(s.tables, j, s.current);
    if (!carrying) return false;
    s.section_row = single(*carrying);
    s.line_factor = single(quotient(s.L * s.load_power, s.V * s.V * 10));
    for (; s.section_row <= kSectionRows; s.section_row = single(s.section_row + 1)) {
        const int i = whole(s.section_row);
        s.section = single(quotient(s.tables.ampacity(i, 1), s.K));
        s.resistance = s.tables.impedance(i, 2);
        s.reactance = s.tables.impedance(i, 2 + j);
        s.loss_pct = single(quotient(s.line_factor * s.resistance, s.cos_phi * s.cos_phi));
        if (s.allowed_loss <= s.loss_pct) continue;
        s.drop_pct = single((s.load_tan * s.reactance + s.resistance) * s.line_factor);
        if (s.allowed_drop < s.drop_pct) continue;
        return true;
    }
    return false;
}

// The inputs go to the printer only here, ahead of the results; each result goes to the screen
// first and then to the printer, which ends the last one with one more line end.
void show_results(const Echo& out, const LineEndLoadSizingState& s) {
    const std::string mm2 = to_cp437(" mm²");
    out.print(Lines()
                  .value("COEFFICIENTE DI CORREZIONE DELLA PORTATA=", s.K)
                  .value("LUNGHEZZA LINEA=", s.L, " Km")
                  .value("POTENZA=", s.load_power, " Kw")
                  .value("TENSIONE NOMINALE=", s.V, " Kv")
                  .value("TANG. SUL CARICO=", s.load_tan)
                  .value("PERDITA DI POTENZA PERCENTUALE AMMESSA=", s.allowed_loss, " %")
                  .value("CADUTA DI TENSIONE PERCENTUALE AMMESSA=", s.allowed_drop, " %")
                  .end());
    out.show(Lines().end().end());
    out.show_and_print(Lines().value("SEZIONE=", s.section, mm2).end());
    out.show_and_print(Lines()
                           .text("SIGLA DEL CAVO:3*")
                           .number(s.section)
                           .text("G5H10R/")
                           .number(s.designation_number)
                           .end()
                           .end());
    out.show_and_print(Lines().value("PERDITA POTENZA PERCENTUALE=", s.loss_pct, " %").end());
    out.show_and_print(Lines().value("CADUTA TENSIONE PERCENTUALE=", s.drop_pct, " %"));
    out.print(Lines().end());
}

// No section of the tables suffices. The printer splits the advice one word later than the screen.
void show_advice(const Echo& out) {
    out.show(Lines()
                 .line("DEVI IMPIEGARE DUE CAVI IN PARALLELO O AUMENTARE LA TENSIONE O ")
                 .line("RIFASARE SE IL F.D.P. E'<0.9"));
    out.print(Lines()
                  .line("DEVI IMPIEGARE DUE CAVI IN PARALLELO O AUMENTARE LA TENSIONE ")
                  .line("O RIFASARE SE IL F.D.P. E'<0.9"));
}

}   // namespace

void LineEndLoadSizing(console::Io& io, DataTable& data, LineEndLoadSizingState& s, int option) {
    s.print_results = open_calculation(io, option, kDescription, 30);
    const Echo out(io, s.print_results);

    s.K = ask_correction_coefficient(io, out);
    load_cable_tables(s.tables, data, s.K, kLineEndCableItems);

    ask_line_data(io, out, s);

    s.designation_number = s.tables.voltage(2, whole(s.voltage_class));
    s.phi = single(atan(Real{s.load_tan}));
    s.cos_phi = single(cos(Real{s.phi}));
    s.divisor = single(s.V * 1.732 * s.cos_phi);
    s.current = single(quotient(s.load_power, s.divisor));

    if (find_section(s))
        show_results(out, s);
    else
        show_advice(out);
    io.delay_seconds(15);
}

}   // namespace calc
