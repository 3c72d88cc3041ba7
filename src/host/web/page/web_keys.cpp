#include "host/web/page/web_keys.h"

#include <emscripten/emscripten.h>

namespace host::web {

namespace {

using machine::KeyCode;

// clang-format off
EM_JS(void, page_key_codes, (int printable, int enter, int backspace, int escape, int left, int other), {
    Module.page.keys.setCodes({printable, enter, backspace, escape, left, other});
});

// A queued key as code * 256 + character, or -1 when there is none.
EM_JS(int, page_take_key, (), {
    const key = Module.page.keys.take();
    return key ? key.code * 256 + key.ch : -1;
});

// How many break requests came since the last call.
EM_JS(int, page_take_breaks, (), {
    return Module.page.keys.takeBreaks();
});

// Whether a typed key ends a fixed pause: the page's switch, which the visitor may change at any time.
EM_JS(int, page_keys_end_pauses, (), {
    return Module.page.keys.keysEndPauses() ? 1 : 0;
});

// Whether the page has asked for the run's end (to start again at the menu), since the last call.
EM_JS(int, page_take_end, (), {
    return Module.page.keys.takeEnd() ? 1 : 0;
});

// Resolves at the next break request, after `timeout_ms` (never, when it is negative) or, with
// `until_key`, at the next key. `deadline_ms`: the moment the wait ends on the page's clock, which
// the page counts down; negative when it waits for a key only.
EM_ASYNC_JS(void, page_wait, (int timeout_ms, int until_key, double deadline_ms), {
    await Module.page.keys.wait(timeout_ms, until_key !== 0, deadline_ms < 0 ? null : deadline_ms);
});
// clang-format on

void take_keys(machine::Keyboard& keyboard) {
    for (int key = page_take_key(); key >= 0; key = page_take_key())
        keyboard.push({static_cast<KeyCode>(key / 256), static_cast<std::uint8_t>(key % 256)});
    for (int breaks = page_take_breaks(); breaks > 0; --breaks) keyboard.request_break();
    if (page_take_end() != 0) keyboard.request_end();
    keyboard.set_keys_end_pauses(page_keys_end_pauses() != 0);
}

int code(KeyCode key) {
    return static_cast<int>(key);
}

}   // namespace

WebKeys::WebKeys(const WebClock& clock) : clock_(clock) {
    page_key_codes(code(KeyCode::Printable), code(KeyCode::Enter), code(KeyCode::Backspace),
                   code(KeyCode::Escape), code(KeyCode::Left), code(KeyCode::Other));
}

void WebKeys::wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline, bool until_key) {
    take_keys(keyboard);
    if (keyboard.end_requested()) return;
    if (until_key && (keyboard.has_key() || keyboard.break_requested())) return;
    if (deadline && clock_.now() >= *deadline) return;
    page_wait(deadline ? clock_.timer_ms_until(*deadline) : -1, until_key ? 1 : 0,
              deadline ? clock_.page_ms_of(*deadline) : -1.0);
    take_keys(keyboard);
}

}   // namespace host::web
