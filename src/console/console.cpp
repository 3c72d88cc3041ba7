/*
 * Writes characters to the screen and turns an edited line of keys into values. ask_values shows
 * the prompt, read_line collects the keys until Enter, and a LineReader then takes the values from
 * the finished line. Output and editing share the cursor kept by the machine's video, so there is
 * no second copy of the position to keep in step.
 */
#include "console/console.h"

#include "console/end_program.h"
#include "console/line_reader.h"

namespace console {

namespace {
constexpr int kLastScrollingRow = machine::kRows - 1;
}

void Console::new_line(const Where&) {
    auto& video = machine_.video;
    // On the last scrolling row the text moves up instead of the cursor moving down, which keeps
    // the row below it out of the scrolling.
    if (video.cursor_row() >= kLastScrollingRow) {
        video.scroll_text_area();
        video.move_cursor(kLastScrollingRow, 1);
    } else {
        video.move_cursor(video.cursor_row() + 1, 1);
    }
}

void Console::put(unsigned char ch, const Where& where) {
    auto& video = machine_.video;
    video.write(video.cursor_row(), video.cursor_column(), ch);
    // Wrapping happens as soon as column 80 is filled, so the cursor never rests beyond it;
    // rub_out counts on this when it steps back over a line end.
    if (video.cursor_column() == kLineWidth)
        new_line(where);
    else
        video.move_cursor(video.cursor_row(), video.cursor_column() + 1);
}

void Console::honour_break() {
    if (machine_.keyboard.break_requested()) end_on_break(machine_);
}

void Console::rub_out() {
    auto& video = machine_.video;
    int row = video.cursor_row();
    int column = video.cursor_column() - 1;
    // From column 1 the previous character is in column 80 of the row above; at the top left
    // corner there is nothing to step back to.
    if (column < 1) {
        if (row == 1) return;
        --row;
        column = kLineWidth;
    }
    video.write(row, column, ' ');
    video.move_cursor(row, column);
}

std::string Console::read_line() {
    std::string line;
    machine_.video.show_cursor(true);
    for (;;) {
        machine_.wait_for_key();
        // Tested before a key is taken, so a pending break wins over typed keys. The pop() below
        // is dereferenced at once and needs a key to be waiting.
        if (machine_.keyboard.break_requested()) end_on_break(machine_);
        const machine::Key key = *machine_.keyboard.pop();
        switch (key.code) {
            case machine::KeyCode::Printable:
                // A character that is not stored is not echoed either. Screen and line stay in
                // step, so one rub_out answers to one pop_back.
                if (line.size() < kMaxLineLength && key.ch >= 32 && key.ch <= 126) {
                    line += static_cast<char>(key.ch);
                    put(key.ch, Where::current());
                }
                break;
            case machine::KeyCode::Backspace:
            case machine::KeyCode::Left:
                if (!line.empty()) {
                    line.pop_back();
                    rub_out();
                }
                break;
            case machine::KeyCode::Escape:
                // Rubs out just as many cells as were typed, which leaves the prompt standing.
                for (; !line.empty(); line.pop_back()) rub_out();
                break;
            case machine::KeyCode::Enter:
                machine_.video.show_cursor(false);
                new_line();
                return line;
            case machine::KeyCode::Other:
                break;
        }
    }
}

std::vector<Value> Console::ask_values(std::string_view prompt, const std::vector<Kind>& kinds,
                                       const Where& where) {
    // The prompt goes through put, not print_text, so a long one wraps at column 80 instead of
    // first moving to a new line.
    for (const char ch : prompt) put(static_cast<unsigned char>(ch), where);
    put('?', where);
    put(' ', where);
    const std::string line = read_line();

    LineReader reader(line);
    std::vector<Value> values;
    values.reserve(kinds.size());
    for (const Kind kind : kinds) {
        Value value;
        if (kind == Kind::Number) {
            const TypedNumber typed = reader.take_number();
            if (typed.too_large) fail(kOverflow, where);
            value.number = Single::exactly(typed.value);
        } else {
            value.text = reader.take_text();
        }
        values.push_back(std::move(value));
    }
    return values;
}

Single Console::ask_number(std::string_view prompt, const Where& where) {
    return ask_values(prompt, {Kind::Number}, where)[0].number;
}

std::string Console::ask_text(std::string_view prompt, const Where& where) {
    return ask_values(prompt, {Kind::Text}, where)[0].text;
}

}   // namespace console
