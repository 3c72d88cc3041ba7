#include "host/terminal/screen/terminfo.h"

#include <curses.h>
#include <term.h>

namespace host::terminal {

const char* capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the library's mark of a capability that is no string
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}   // namespace host::terminal
