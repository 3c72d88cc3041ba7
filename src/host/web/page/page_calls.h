#pragma once
// Every call the program makes into the page, in one place: the page's side of each is a method of
// Module.page (web/doors.js), named as here. Numbers, strings and byte views only cross; the
// program's key codes, the screen's size and its row count go to the page at start-up, so that the
// page repeats none of them.

#include <cstdint>

namespace host::web::page {

// The program's screen, at start-up: its picture's size in pixels and its rows of text; and the
// numbers of the program's key codes, by name.
void tell_shape(int width, int height, int rows);
void tell_key_codes(int printable, int enter, int backspace, int escape, int left, int other);

// The run: the visitor's choices as bits (1 the intro, 2 the pauses a key ends); its end, with the
// failure's report row (UTF-8, empty without one) and what its code means; the wait for
// "Ricomincia" (the program is suspended until it is pressed).
int started();
void ended(const char* report_row, const char* meaning, bool broken);
void wait_for_restart();

// Keys: the next queued key as code * 256 + character, or -1 when there is none for now (a long
// paste comes in slices); whether keys are queued beyond that; the break requests since the last
// call; whether a key ends a pause (the page's switch); whether the page asked for the run's end.
int take_key();
bool keys_queued();
int take_breaks();
bool keys_end_pauses();
bool take_end();
// Suspends the program until a break request, an end request, `timeout_ms` (never, when negative)
// or, with `until_key`, a key. `deadline_ms`: the moment the wait ends on the page's clock, which
// the page counts down; negative when it waits for a key only.
void wait(int timeout_ms, bool until_key, double deadline_ms);

// The screen: the RGBA bytes of the picture (`off`: that of the other blink phase, or null when
// the screen does not blink), and the rows' text, one a line.
void present(const std::uint8_t* on, const std::uint8_t* off, int size, const char* rows);

// The paper: a line of UTF-8 text, and the end of a job.
void print(const char* text);
void end_job();

// The speaker: a tone with its times in milliseconds on the page's clock and, as the schedule has
// them, in 1/32 ticks; the new end of the `index`-th tone, which a silence cut short.
void tone(int divisor, double freq_hz, double start_ms, double end_ms, double start_units, double end_units);
void cut(int index, double end_ms, double end_units);

}   // namespace host::web::page
