#include "host/shared/terminal_answers.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace host::shared {

namespace {

constexpr char kEsc = '\x1b';
// No answer to these questions is longer; a longer "answer" is someone's keys.
constexpr std::size_t kLongestAnswer = 256;

// The numbers of a parameter list such as "63;1;4"; an empty or malformed one counts as -1.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> out;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find(';', at);
        if (end == std::string_view::npos) end = text.size();
        int value = -1;
        const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, value);
        out.push_back(error == std::errc{} && stop == text.data() + end ? value : -1);
        at = end + 1;
    }
    return out;
}

// A control sequence: ESC [ parameters final. `body` is the parameters. True when it is an answer.
bool take_control_sequence(std::string_view body, char final, TerminalAnswers& answers) {
    if (final == 'c' && !body.empty() && body.front() == '?') {
        const std::vector<int> attributes = numbers(body.substr(1));
        answers.device_attributes = true;
        // The first number is the terminal's class; the attributes follow.
        for (std::size_t i = 1; i < attributes.size(); ++i)
            if (attributes[i] == 4) answers.sixel = true;
        return true;
    }
    // A mode's state: ? mode ; state $ y.
    if (final == 'y' && body.starts_with("?8452;") && body.ends_with('$')) {
        const std::vector<int> report = numbers(body.substr(1, body.size() - 2));
        if (report.size() == 2 && report[1] >= 0 && report[1] <= 4) {
            answers.cursor_right_mode = report[1];
            return true;
        }
        return false;
    }
    if (final == 't') {
        const std::vector<int> report = numbers(body);
        if (report.size() == 3 && report[0] == 6) {
            if (report[1] > 0 && report[2] > 0) answers.cell = CellSize{report[2], report[1]};
            return true;
        }
    }
    return false;
}

// The kitty reply: ESC _ G keys ; message ESC \, for the query's image id 31.
bool take_graphics_reply(std::string_view body, TerminalAnswers& answers) {
    const std::size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos) return false;
    const std::string_view keys = body.substr(0, semicolon);
    if (keys.find("i=31") == std::string_view::npos) return false;
    if (body.substr(semicolon + 1) == "OK") answers.kitty_graphics = true;
    return true;
}

// The terminal's name and version: ESC P > | text ESC \.
bool take_version(std::string_view body, TerminalAnswers& answers) {
    if (!body.starts_with(">|")) return false;
    answers.version = body.substr(2);
    return true;
}

}   // namespace

std::string take_answers(std::string_view bytes, TerminalAnswers& answers) {
    std::string keys;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] != kEsc || at + 1 >= bytes.size()) {
            keys += bytes[at++];
            continue;
        }
        const std::size_t limit = std::min(bytes.size(), at + kLongestAnswer);
        if (bytes[at + 1] == '[') {
            std::size_t end = at + 2;
            while (end < limit && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
            if (end < limit && bytes[end] >= 0x40 && bytes[end] <= 0x7E &&
                take_control_sequence(bytes.substr(at + 2, end - at - 2), bytes[end], answers)) {
                at = end + 1;
                continue;
            }
        } else if (bytes[at + 1] == '_' && at + 2 < bytes.size() && bytes[at + 2] == 'G') {
            const std::size_t end = bytes.substr(0, limit).find("\x1b\\", at + 3);
            if (end != std::string_view::npos &&
                take_graphics_reply(bytes.substr(at + 3, end - at - 3), answers)) {
                at = end + 2;
                continue;
            }
        } else if (bytes[at + 1] == 'P') {
            const std::size_t end = bytes.substr(0, limit).find("\x1b\\", at + 2);
            if (end != std::string_view::npos && take_version(bytes.substr(at + 2, end - at - 2), answers)) {
                at = end + 2;
                continue;
            }
        }
        keys += bytes[at++];
    }
    return keys;
}

}   // namespace host::shared
