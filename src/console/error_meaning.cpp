/*
 * Pairs a run error's number with an Italian explanation for the user. An overflow, for example,
 * reads "Error 6 = numero troppo grande: ...", with single blanks around the number, unlike the
 * padded numbers of the report row.
 */
#include "console/error_meaning.h"

#include "console/run_error.h"

namespace console {

namespace {

const char* meaning_of(int code) {
    switch (code) {
        case kIllegalFunctionCall:
            return "chiamata di funzione non ammessa: un valore battuto e' fuori dal campo della formula "
                   "(per esempio la radice di un numero negativo)";
        case kOverflow:
            return "numero troppo grande: un valore battuto, o un risultato, supera circa 3.4E38";
        case kDivisionByZero:
            return "divisione per zero: controlla i valori battuti";
        case kDeviceTimeout:
            return "la stampante non risponde";
        case kOutOfPaper:
            return "la stampante e' senza carta";
        case kDeviceIoError:
            return "errore della stampante";
        // A code without a text of its own still gets a general one, so the caller can append the
        // result without testing for null.
        default:
            return "errore del programma";
    }
}

}   // namespace

std::string error_meaning(int code) {
    return "Error " + std::to_string(code) + " = " + meaning_of(code);
}

}   // namespace console
