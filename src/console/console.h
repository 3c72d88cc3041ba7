#pragma once
// The Console channel: the screen as a text channel (characters at the cursor in the current colour,
// line ends that scroll rows 1-24) and ask_values, the only way the program reads the keyboard.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/arith.h"
#include "console/channel.h"
#include "machine/machine.h"

namespace console {

enum class Kind { Number, Text };

struct Value {
    Single number;
    std::string text;
};

inline constexpr std::size_t kMaxLineLength = 255;

class Console final : public Channel {
public:
    explicit Console(machine::Machine& machine) : machine_(machine) {}

    void new_line(const Where& where = Where::current()) override;

    // Shows the prompt and "? ", reads one edited line, and takes one value per kind from it. A number
    // beyond the single range ends the run with error 6, located at the caller.
    std::vector<Value> ask_values(std::string_view prompt, const std::vector<Kind>& kinds,
                                  const Where& where = Where::current());

    Single ask_number(std::string_view prompt, const Where& where = Where::current());
    std::string ask_text(std::string_view prompt, const Where& where = Where::current());
    template <std::size_t N>
    std::array<Single, N> ask_numbers(std::string_view prompt, const Where& where = Where::current());

    // The line editor alone: echoes and edits until Enter, then the line end.
    std::string read_line();

private:
    int column() const override { return machine_.video.cursor_column(); }
    void put(unsigned char ch, const Where& where) override;
    void honour_break() override;
    void rub_out();

    machine::Machine& machine_;
};

template <std::size_t N>
std::array<Single, N> Console::ask_numbers(std::string_view prompt, const Where& where) {
    const auto values = ask_values(prompt, std::vector<Kind>(N, Kind::Number), where);
    std::array<Single, N> numbers;
    for (std::size_t i = 0; i < N; ++i) numbers[i] = values[i].number;
    return numbers;
}

}   // namespace console
