#include "shell/main_menu.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "console/arith.h"
#include "console/echo.h"
#include "console/io.h"
#include "console/location.h"
#include "machine/code_page_437.h"
#include "shell/calculations.h"
#include "shell/program_state.h"

namespace shell {

namespace {

const console::LocationBase kLocationBase{1000};

using machine::to_cp437;

// An option's line: the text, dashes up to the column before the number, the number.
std::string option_line(std::string_view text, std::size_t option) {
    std::string line = "       ";
    line += text;
    line.append(kOptionTextWidth - text.size(), '-');
    line += std::to_string(option);
    return line;
}

}   // namespace

// Three blank rows, the title block and the heading take 14 rows, each option two and the prompt
// one. The blank rows may scroll off: the title block stays on screen with up to five calculations.
void show_menu(console::Io& io, std::span<const std::string_view> option_texts) {
    const std::string margin(14, ' ');
    console::Lines menu;
    menu.end()
        .end()
        .end()
        .line(margin + to_cp437("▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒"))
        .line(margin + to_cp437("▒  SERIE DI PROGRAMMI DI INGEGNERIA ELETTRICA ▒"))
        .line(margin + to_cp437("▒▒▒▒▒▒▒▒▓▓▓ PROGETTAZIONE ELETTRICA ▓▓▓▒▒▒▒▒▒▒▒"))
        .line(to_cp437("                      ▒▒▒▒▒▒▒▒▒▒▒▓ver.1.0▓▒▒▒▒▒▒▒▒▒▒▒        "))
        .line(to_cp437("                                 ▓▓▓▓▓▓▓▓▓                   "))
        .end()
        .end()
        .line("                 MENU':selezionare un numero e premere return")
        .line("                 ============================================")
        .end()
        .end();
    std::size_t option = 0;
    for (const std::string_view text : option_texts) menu.line(option_line(text, ++option)).end();
    menu.line(option_line("FINE LAVORO", option + 1)).end();
    menu.write(io.console);
}

namespace {

// Runs the calculation whose option the choice is exactly, if any, on its own state.
template <std::size_t... Row>
void run_chosen(console::Io& io, ProgramState& state, std::index_sequence<Row...>) {
    const console::Single choice = state.menu_choice;
    ((choice == Row + 1 ? std::get<Row>(kCalculations)
                              .run(io, state.data_table, std::get<Row>(state.calculations), int{Row + 1})
                        : void()),
     ...);
}

// What the calculation printed makes one job.
void dispatch(console::Io& io, ProgramState& state) {
    run_chosen(io, state, std::make_index_sequence<kCalculationCount>{});
    io.end_print_job();
}

[[noreturn]] void farewell(console::Io& io) {
    io.clear_screen();
    io.set_screen_mode(0);
    io.set_color(31, 3);
    io.beep();
    io.locate(12, 10);
    console::Lines().line("*-----------SALVE DALLA orvanto-!!!!!!!!----------*   ").write(io.console);
    io.beep();
    io.delay_seconds(5);
    io.end_program();
}

}   // namespace

void reset_state(console::Io& io, ProgramState& state) {
    state = ProgramState{};
    io.silence();
}

void MainMenu(console::Io& io, ProgramState& state) {
    for (;;) {
        if (state.continue_answer == "n") farewell(io);
        reset_state(io, state);
        io.set_screen_mode(2);
        while (state.menu_choice != kExitOption) {
            reset_state(io, state);
            io.clear_screen();
            show_menu(io, kOptionTexts);
            io.tone(2500, 1);
            state.menu_choice = io.console.ask_number("OPZIONE SCELTA");
            dispatch(io, state);
        }
        io.clear_screen();
        state.continue_answer = io.console.ask_text("Vuoi continuare-(s/n)");
    }
}

}   // namespace shell
