/*
 * Throws the error code with the place already reduced to its location number.
 */
#include "console/run_error.h"

namespace console {

void fail(int code, const Where& where) {
    throw RunError{code, location_of(where)};
}

}   // namespace console
