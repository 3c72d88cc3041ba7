/*
 * Passes a run's start choices and its end between the program and the page.
 */
#include "host/web/page/page_run.h"

#include <string>

#include "host/web/page/page_calls.h"
#include "machine/code_page_437.h"

namespace host::web {

RunChoices start_run() {
    const int choices = page::started();
    return {(choices & 1) != 0, (choices & 2) != 0};
}

void show_end(const RunEnd& end) {
    // The string copy supplies the ending zero that a string_view need not have.
    page::ended(machine::to_utf8(end.report_row).c_str(), std::string(end.meaning).c_str(), end.broken);
}

void wait_for_restart() {
    page::wait_for_restart();
}

}   // namespace host::web
