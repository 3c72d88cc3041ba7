/*
 * Checks the Italian line that console::error_meaning returns for a run error code, compared as a
 * whole string, so a change of wording has to be made here too.
 */
#include "console/error_meaning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Codes 4 and 2 share the general program error text, with only the number changed.
TEST(ErrorMeaning, SaysWhatEachReportedCodeMeans) {
    const struct {
        int code;
        const char* line;
    } cases[] = {
        {5,
         "Error 5 = chiamata di funzione non ammessa: un valore battuto e' fuori dal campo della formula "
         "(per esempio la radice di un numero negativo)"},
        {6, "Error 6 = numero troppo grande: un valore battuto, o un risultato, supera circa 3.4E38"},
        {11, "Error 11 = divisione per zero: controlla i valori battuti"},
        {24, "Error 24 = la stampante non risponde"},
        {27, "Error 27 = la stampante e' senza carta"},
        {57, "Error 57 = errore della stampante"},
        {4, "Error 4 = errore del programma"},
        {2, "Error 2 = errore del programma"},
    };
    for (const auto& c : cases) EXPECT_EQ(console::error_meaning(c.code), c.line) << c.code;
}

}   // namespace
