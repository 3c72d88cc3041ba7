#include "calc/opening.h"

namespace calc {

void show_line(console::Channel& out, std::string_view text, const console::Where& where) {
    out.print_text(text, where);
    out.new_line(where);
}

bool open_calculation(console::Io& io, int option, std::span<const std::string_view> description,
                      int description_s) {
    io.tone(1000 * option, 0.5);

    io.clear_screen();
    io.console.new_line();
    io.console.new_line();
    for (const std::string_view text : description) show_line(io.console, text);
    io.delay_seconds(description_s);
    io.clear_screen();

    const bool print_results = io.console.ask_text("Vuoi stampare i risultati(s/n)") == "s";
    if (print_results) {
        show_line(io.console, "Accendi la stampante!");
        io.delay_seconds(2);
    }
    io.clear_screen();
    return print_results;
}

}   // namespace calc
