#include "host/web/page/web_keys.h"

#include "host/web/page/page_calls.h"

namespace host::web {

namespace {

using machine::KeyCode;

void take_keys(machine::Keyboard& keyboard) {
    for (int key = page::take_key(); key >= 0; key = page::take_key())
        keyboard.push({static_cast<KeyCode>(key / 256), static_cast<std::uint8_t>(key % 256)});
    for (int breaks = page::take_breaks(); breaks > 0; --breaks) keyboard.request_break();
    if (page::take_end()) keyboard.request_end();
    keyboard.set_keys_end_pauses(page::keys_end_pauses());
}

int code(KeyCode key) {
    return static_cast<int>(key);
}

}   // namespace

WebKeys::WebKeys(const WebClock& clock, CanvasDisplay& display) : clock_(clock), display_(display) {
    page::tell_key_codes(code(KeyCode::Printable), code(KeyCode::Enter), code(KeyCode::Backspace),
                         code(KeyCode::Escape), code(KeyCode::Left), code(KeyCode::Other));
}

void WebKeys::wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline, bool until_key) {
    take_keys(keyboard);
    if (keyboard.end_requested()) return;
    if (until_key && (keyboard.has_key() || keyboard.break_requested())) return;
    if (deadline && clock_.now() >= *deadline) return;
    // A wait for a key that the page still holds is the end of a paste's slice: the page lets the
    // browser run and hands over the next one, and the screen waits for the paste's end.
    if (!(until_key && page::keys_queued())) display_.draw();
    page::wait(deadline ? clock_.timer_ms_until(*deadline) : -1, until_key,
               deadline ? clock_.page_ms_of(*deadline) : -1.0);
    take_keys(keyboard);
}

}   // namespace host::web
