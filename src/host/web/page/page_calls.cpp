/*
 * Carries the program's calls into methods of the JavaScript object Module.page. Each function of
 * host::web::page forwards to an EM_JS or EM_ASYNC_JS function in the unnamed namespace, which
 * turns the arguments into JavaScript values: flags cross as 0 or 1, and text as a pointer to
 * UTF-8 bytes ended by a zero. The two EM_ASYNC_JS functions, the waits, suspend the C++ caller
 * until the page's promise settles.
 */
#include "host/web/page/page_calls.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, page_shape, (int width, int height, int rows), {
    Module.page.shape({width, height, rows});
});

EM_JS(void, page_key_codes, (int printable, int enter, int backspace, int escape, int left, int other), {
    Module.page.keyCodes({printable, enter, backspace, escape, left, other});
});

// Packs two choices into one int: the intro alone gives 1, skipPauses alone 2, both 3. start_run()
// tests the same bits.
EM_JS(int, page_started, (), {
    const choices = Module.page.started();
    return (choices.intro ? 1 : 0) | (choices.skipPauses ? 2 : 0);
});

EM_JS(void, page_ended, (const char* report_row, const char* meaning, int broken), {
    Module.page.ended({reportRow: UTF8ToString(report_row), meaning: UTF8ToString(meaning), broken: broken !== 0});
});

EM_ASYNC_JS(void, page_wait_for_restart, (), {
    await Module.page.restartRequested();
});

// A key with code 2 and character 65 crosses as 2 * 256 + 65 = 577, which take_keys() splits again
// by / 256 and % 256, so ch has to stay within 0 to 255. The -1 ends its loop.
EM_JS(int, page_take_key, (), {
    const key = Module.page.takeKey();
    return key ? key.code * 256 + key.ch : -1;
});

EM_JS(int, page_keys_queued, (), {
    return Module.page.keysQueued() ? 1 : 0;
});

EM_JS(int, page_take_breaks, (), {
    return Module.page.takeBreaks();
});

EM_JS(int, page_keys_end_pauses, (), {
    return Module.page.keysEndPauses() ? 1 : 0;
});

EM_JS(int, page_take_end, (), {
    return Module.page.takeEnd() ? 1 : 0;
});

// A negative deadline_ms reaches the page as null, which tells a wait without a deadline from one
// that has a time to count down to.
EM_ASYNC_JS(void, page_wait, (int timeout_ms, int until_key, double deadline_ms), {
    await Module.page.wait(timeout_ms, until_key !== 0, deadline_ms < 0 ? null : deadline_ms);
});

// The pictures cross as views of the program's memory, not copies. draw() destroys them when it
// returns, so the page has to use or copy the bytes during this call.
EM_JS(void, page_present, (const std::uint8_t* on, const std::uint8_t* off, int size, const char* rows), {
    Module.page.present(HEAPU8.subarray(on, on + size), off ? HEAPU8.subarray(off, off + size) : null,
                        UTF8ToString(rows).split("\n"));
});

EM_JS(void, page_print, (const char* text), {
    Module.page.print(UTF8ToString(text));
});

EM_JS(void, page_end_job, (), {
    Module.page.endJob();
});

EM_JS(void, page_tone, (int divisor, double freq_hz, double start_ms, double end_ms, double start_units,
                        double end_units), {
    Module.page.tone({divisor, freqHz: freq_hz, startMs: start_ms, endMs: end_ms, start: start_units, end: end_units});
});

// The index is the tone's place among the page_tone calls, counted from 0; PageSchedule counts
// them the same way.
EM_JS(void, page_cut, (int index, double end_ms, double end_units), {
    Module.page.cut({index, endMs: end_ms, end: end_units});
});
// clang-format on

}   // namespace

namespace host::web::page {

void tell_shape(int width, int height, int rows) {
    page_shape(width, height, rows);
}

void tell_key_codes(int printable, int enter, int backspace, int escape, int left, int other) {
    page_key_codes(printable, enter, backspace, escape, left, other);
}

int started() {
    return page_started();
}

void ended(const char* report_row, const char* meaning, bool broken) {
    page_ended(report_row, meaning, broken ? 1 : 0);
}

void wait_for_restart() {
    page_wait_for_restart();
}

int take_key() {
    return page_take_key();
}

bool keys_queued() {
    return page_keys_queued() != 0;
}

int take_breaks() {
    return page_take_breaks();
}

bool keys_end_pauses() {
    return page_keys_end_pauses() != 0;
}

bool take_end() {
    return page_take_end() != 0;
}

void wait(int timeout_ms, bool until_key, double deadline_ms) {
    page_wait(timeout_ms, until_key ? 1 : 0, deadline_ms);
}

void present(const std::uint8_t* on, const std::uint8_t* off, int size, const char* rows) {
    page_present(on, off, size, rows);
}

void print(const char* text) {
    page_print(text);
}

void end_job() {
    page_end_job();
}

void tone(int divisor, double freq_hz, double start_ms, double end_ms, double start_units, double end_units) {
    page_tone(divisor, freq_hz, start_ms, end_ms, start_units, end_units);
}

void cut(int index, double end_ms, double end_units) {
    page_cut(index, end_ms, end_units);
}

}   // namespace host::web::page
