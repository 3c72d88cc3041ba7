/*
 * Composes the help and version texts as strings and leaves showing them to the caller. The
 * editions share the usage, the calculations and the options, and differ in the printer named
 * after --print-to and in the environment variables listed.
 */
#include "host/shared/command_line.h"

namespace host::shared {

// The calculations are listed one a line, numbered as their menu options: a calculation added to
// the menu's table (src/shell/calculations.h) gets its line here, and the count in words changes.
std::string help_text(Edition edition) {
    const bool windows = edition == Edition::Windows;
    // The explicit std::string makes each + join strings; the bare literals and the chosen branch
    // would be char pointers, which cannot be added. Each branch after "predefinita" must supply
    // its own line end: that line is 71 characters long, so " di CUPS" brings it to 79, while " di
    // Windows" would make 82 and goes on a new line, indented by 19 to the column of the
    // descriptions.
    return std::string(
               "Uso: orvanto [--no-intro] [--skip-pauses] [--print-to FILE]\n"
               "     orvanto --help | -h | --version\n"
               "\n"
               "Programmi di ingegneria elettrica: quattro calcoli, scelti dal menu'.\n"
               "  1  linea con carico d'estremita': sezione, perdita e caduta di tensione\n"
               "  2  linea radiale a sezione non costante: corrente e sezione di ogni tratto\n"
               "  3  rifasamento a f.d.p. medio mensile 0.9: batterie di condensatori\n"
               "  4  impianto di forza motrice: potenza attiva e reattiva impegnata\n"
               "\n"
               "Opzioni:\n"
               "  --no-intro       parte dal menu', senza l'animazione iniziale\n"
               "  --skip-pauses    un tasto battuto chiude ogni pausa (descrizione, risultati,\n"
               "                   messaggi) e l'animazione iniziale, e resta per la domanda\n"
               "  --print-to FILE  aggiunge le stampe in fondo a FILE, un lavoro intero alla\n"
               "                   volta, invece di mandarle alla stampante predefinita") +
           (windows ? "\n                   di Windows\n" : " di CUPS\n") +
           "  --help, -h       mostra questo aiuto\n"
           "  --version        mostra la versione\n"
           "\n"
           "Ambiente:\n" +
           (windows ? "  LOCALAPPDATA     una stampa senza stampante, o che la stampante non ha\n"
                      "                   accettato, va salvata in %LOCALAPPDATA%\\orvanto\n"
                    : "  ORVANTO_GRAPHICS=braille|sixel|kitty\n"
                      "                   come mostrare la grafica, per un terminale che risponde male\n"
                      "                   a cio' che il programma gli chiede all'avvio\n"
                      "  XDG_STATE_HOME   una stampa senza stampante, o che CUPS non ha accettato, va\n"
                      "                   salvata in ${XDG_STATE_HOME:-$HOME/.local/state}/orvanto\n");
}

std::string version_text() {
    // ORVANTO_VERSION has to be a macro for a string literal, since it is joined to its neighbours
    // at compile time.
    return "orvanto " ORVANTO_VERSION "\n";
}

}   // namespace host::shared
