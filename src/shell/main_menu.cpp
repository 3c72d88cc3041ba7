#include "shell/main_menu.h"

#include <string>

#include "calc/line_end_load_sizing.h"
#include "calc/motor_plant_power.h"
#include "calc/power_factor_correction.h"
#include "console/cp437.h"

namespace shell {

namespace {

using console::cp437;

void show_menu(console::Io& io) {
    auto& out = io.console;
    auto line = [&out](const std::string& text) {
        out.print_text(text);
        out.new_line();
    };
    const std::string margin(14, ' ');
    for (int i = 0; i < 3; ++i) out.new_line();
    line(margin + cp437("▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒"));
    line(margin + cp437("▒  SERIE DI PROGRAMMI DI INGEGNERIA ELETTRICA ▒"));
    line(margin + cp437("▒▒▒▒▒▒▒▒▓▓▓ PROGETTAZIONE ELETTRICA ▓▓▓▒▒▒▒▒▒▒▒"));
    line(cp437("                      ▒▒▒▒▒▒▒▒▒▒▒▓ver.1.0▓▒▒▒▒▒▒▒▒▒▒▒        "));
    line(cp437("                                 ▓▓▓▓▓▓▓▓▓                   "));
    out.new_line();
    out.new_line();
    line("                 MENU':selezionare un numero e premere return");
    line("                 ============================================");
    out.new_line();
    out.new_line();
    for (const char* option : {
             "       CALCOLO DI LINEE IN CAVO A B.T. E M.T. CON CARICO D'ESTREMITA'---1",
             "       CALCOLO DI LINEE RADIALI IN CAVO A SEZIONE NON COSTANTE----------2",
             "       RIFASAMENTO A FATTORE DI POTENZA MEDIO MENSILE 0.9---------------3",
             "       CALCOLO DELLA POTENZA IMPEGNATA DA UN IMPIANTO FORZA MOTRICE-----4",
             "       FINE LAVORO------------------------------------------------------5",
         }) {
        line(option);
        out.new_line();
    }
}

// Runs the calculation chosen, if the choice is exactly one of them; what it printed makes one job.
void dispatch(console::Io& io, ProgramState& state) {
    const console::Single choice = state.menu_choice;
    if (choice == 1)
        calc::LineEndLoadSizing(io, state.data_table, state.line_end_load);
    else if (choice == 2)
        calc::RadialLineSizing(io, state.data_table, state.radial_line);
    else if (choice == 3)
        calc::PowerFactorCorrection(io, state.power_factor);
    else if (choice == 4)
        calc::MotorPlantPower(io, state.data_table, state.motor_plant);
    io.end_print_job();
}

[[noreturn]] void farewell(console::Io& io) {
    io.clear_screen();
    io.set_screen_mode(0);
    io.set_color(31, 3);
    io.beep();
    io.locate(12, 10);
    io.console.print_text("*-----------SALVE DALLA orvanto-!!!!!!!!----------*   ");
    io.console.new_line();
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
        while (state.menu_choice != 5) {
            reset_state(io, state);
            io.clear_screen();
            show_menu(io);
            io.tone(2500, 1);
            state.menu_choice = io.console.ask_number("OPZIONE SCELTA");
            dispatch(io, state);
        }
        io.clear_screen();
        state.continue_answer = io.console.ask_text("Vuoi continuare-(s/n)");
    }
}

}   // namespace shell
