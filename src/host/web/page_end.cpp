/*
 * Hands the end of a run to the page's script and then blocks on its promise.
 */
#include "host/web/page_end.h"

#include <emscripten/emscripten.h>

#include <string>

#include "machine/code_page_437.h"

namespace host::web {

namespace {

// clang-format off
EM_JS(void, page_ended, (const char* report_row), {
    Module.page.ended(UTF8ToString(report_row));
});

// Asyncify suspends the C++ stack here, so the browser's event loop keeps running meanwhile.
EM_ASYNC_JS(void, page_wait_restart, (), {
    await Module.page.restartRequested();
});
// clang-format on

}   // namespace

void show_end(std::string_view report_row) {
    page_ended(machine::to_utf8(report_row).c_str());
}

void wait_for_restart() {
    page_wait_restart();
}

}   // namespace host::web
