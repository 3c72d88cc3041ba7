#pragma once
// The built program in a real terminal: a private tmux server with one 80 x 25 (or other) pane in
// the C.UTF-8 locale, whose shell records the terminal's modes, runs the program (sped up twenty
// times by libfaketime unless real time is the point), and records its exit status and the modes
// after it. The test types keys, reads the screen (text, and the attributes as tmux reports them),
// resizes the pane and sends signals, as a user and the system would.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// How long a test waits for what an idle machine shows at once or within seconds: the wait ends
// as soon as it comes, and a busy or two-core machine may take many times as long.
inline constexpr std::chrono::milliseconds kPatience = 60s;

// Runs a command (no shell) and returns its standard output; `status` gets its exit status.
// Its standard error is the test's, unless `quiet`.
std::string run_command(const std::vector<std::string>& argv, int* status = nullptr, bool quiet = false);

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Launch {
    std::vector<std::string> arguments;   // the program's command line after its name
    int columns = 80;
    int rows = 25;
    int speed = 20;   // times real time, by libfaketime; 1: real time
    // The program's HOME (where libasound and libcups look for a user's settings); empty: a fresh one.
    std::filesystem::path home;
    // More of the program's environment, as NAME=value.
    std::vector<std::string> environment;
    // A library loaded into the program before its own (and before libfaketime); empty: none.
    std::filesystem::path preload;
};

// One character cell as tmux shows it.
struct CellStyle {
    std::string text;      // the character, UTF-8
    int foreground = -1;   // 0-255, -1 the default
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

class TerminalUnderTest {
public:
    explicit TerminalUnderTest(const Launch& launch = {});
    ~TerminalUnderTest();
    TerminalUnderTest(const TerminalUnderTest&) = delete;
    TerminalUnderTest& operator=(const TerminalUnderTest&) = delete;

    // The rows of the pane, trailing blanks removed.
    std::vector<std::string> rows();
    std::string screen();   // the rows joined with "\n" after each
    // Every cell of every row, with its colours and attributes.
    std::vector<std::vector<CellStyle>> styled_rows();

    // Polls the screen until it contains `text`; false when `timeout` passes first.
    bool wait_for(std::string_view text, std::chrono::milliseconds timeout = kPatience);
    // Polls the screen until `shown` holds for its text.
    bool wait_until(const std::function<bool(const std::string&)>& shown,
                    std::chrono::milliseconds timeout = kPatience);
    // Polls the terminal's modes until it no longer echoes typed keys itself: the program has its
    // keys to itself. Wine's console turns the echo off on a thread of its own, which may come to
    // it only after the first screen shows; a key typed before then is echoed by the terminal, and
    // its line feed scrolls the screen under the console, which never draws the lines it did not
    // change again.
    bool wait_until_unechoed(std::chrono::milliseconds timeout = kPatience);

    void type(std::string_view text);   // literal characters
    void press(std::string_view key);   // a tmux key name: Enter, Escape, BSpace, C-c
    void resize(int columns, int rows);
    // A tmux pane format such as "#{alternate_on}".
    std::string pane_format(std::string_view format);

    // The program's process id, once it has started.
    int program_pid();
    void signal_program(int signal_number);
    // After Ctrl+Z: waits until the shell has the terminal back, then lets the test look at the
    // modes the program left (`modes_while_stopped`) before `resume` continues it, as "fg" would.
    bool wait_until_stopped(std::chrono::milliseconds timeout = kPatience);
    std::string modes_while_stopped();
    std::string modes_before();
    std::string modes_after();   // once the program has exited
    void resume();
    // The program's exit status once it has exited, or nothing when `timeout` passes first.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = kPatience);
    // Checks what the program must leave behind: the terminal modes as they were, the normal
    // screen with the shell's line from before the program and `middle_rows` after it, the cursor
    // visible and no colour or attribute left switched on.
    void expect_terminal_restored(const std::vector<std::string>& middle_rows = {});

    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    std::string tmux(const std::vector<std::string>& args);
    std::string read_file(std::string_view name);

    TempDir dir_;
    std::string socket_;
    int pid_ = 0;
};

// Makes the default ALSA device of a program whose HOME is `home` a file of raw samples at
// `recording` (16-bit, mono, as the program plays them), written as fast as they come.
void record_sound(const std::filesystem::path& home, const std::filesystem::path& recording);

// The text holds a braille character with at least one dot.
bool has_braille(const std::string& text);

// Where a test's file of the golden screens is.
std::string golden(std::string_view name);

}   // namespace e2e
