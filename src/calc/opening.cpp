/*
 * Runs a calculation's opening directly on the console, because the caller builds its Echo only
 * from the printing answer returned here.
 */
#include "calc/opening.h"

#include "console/echo.h"
#include "console/location.h"

namespace calc {

namespace {
const console::LocationBase kLocationBase{10000};
}

bool open_calculation(console::Io& io, int option, std::span<const std::string_view> description,
                      int description_s) {
    io.tone(1000 * option, 0.5);

    io.clear_screen();
    io.console.new_line();
    io.console.new_line();
    console::Lines().lines(description).write(io.console);
    io.delay_seconds(description_s);
    io.clear_screen();

    const bool print_results = io.console.ask_text("Vuoi stampare i risultati(s/n)") == "s";
    if (print_results) {
        console::Lines().line("Accendi la stampante!").write(io.console);
        // The pause gives time to switch the printer on before the caller's first output reaches
        // it.
        io.delay_seconds(2);
    }
    io.clear_screen();
    return print_results;
}

}   // namespace calc
