#include "host/web/page/page_run.h"

#include <emscripten/emscripten.h>

#include <string>

#include "machine/code_page_437.h"

namespace host::web {

namespace {

// clang-format off
// The choices as bits: 1 the intro, 2 the pauses a key ends.
EM_JS(int, page_started, (), {
    const choices = Module.page.started();
    return (choices.intro ? 1 : 0) | (choices.skipPauses ? 2 : 0);
});

EM_JS(void, page_ended, (const char* report_row, const char* meaning, int broken), {
    Module.page.ended({reportRow: UTF8ToString(report_row), meaning: UTF8ToString(meaning), broken: broken !== 0});
});

EM_ASYNC_JS(void, page_wait_restart, (), {
    await Module.page.restartRequested();
});
// clang-format on

}   // namespace

RunChoices start_run() {
    const int choices = page_started();
    return {(choices & 1) != 0, (choices & 2) != 0};
}

void show_end(const RunEnd& end) {
    page_ended(machine::to_utf8(end.report_row).c_str(), std::string(end.meaning).c_str(),
               end.broken ? 1 : 0);
}

void wait_for_restart() {
    page_wait_restart();
}

}   // namespace host::web
