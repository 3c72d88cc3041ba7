// The terminal host keeps the doors' contract with its own screen and key reader, run in-process:
// the screen draws on a pseudo-terminal, whose other end the test reads, and the key reader reads
// standard input, here a pipe the test types into and closes for the end of input. Both stand in
// for the process's own standard input and output while a test runs.

#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/posix/signals.h"
#include "host/shared/steady_clock.h"
#include "host/terminal/printing/file_printer.h"
#include "host/terminal/screen/terminal_keys.h"
#include "host/terminal/screen/terminal_screen.h"
#include "machine/null_host.h"
#include "support/doors_suite.h"

namespace {

std::string fresh_paper() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanto-doors-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return pattern;
}

// An environment variable set while the object lives, then as it was.
class Setting {
public:
    Setting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~Setting() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The process's standard input and output replaced by the given descriptors while it lives.
class StandardStreams {
public:
    StandardStreams(int input, int output) : input_(dup(STDIN_FILENO)), output_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
    }
    ~StandardStreams() {
        std::fflush(stdout);
        dup2(input_, STDIN_FILENO);
        dup2(output_, STDOUT_FILENO);
        close(input_);
        close(output_);
    }
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

private:
    int input_;
    int output_;
};

// What a terminal sends for the keys a test types.
std::string bytes_of(const std::vector<machine::Key>& keys) {
    std::string bytes;
    for (const machine::Key key : keys) {
        if (key.code == machine::KeyCode::Printable)
            bytes += static_cast<char>(key.ch);
        else if (key.code == machine::KeyCode::Enter)
            bytes += '\r';
        else if (key.code == machine::KeyCode::Backspace)
            bytes += '\x7f';
        else
            ADD_FAILURE() << "no bytes for this key in the test";
    }
    return bytes;
}

// Ends what the test reads of the terminal: an operating system command the screen never sends.
constexpr std::string_view kMark = "\x1b]orvanto-doors\x07";

struct Pty {
    Pty() {
        winsize size{};
        size.ws_row = machine::kRows;
        size.ws_col = machine::kColumns;
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "no pseudo-terminal";
    }
    ~Pty() {
        close(master);
        close(slave);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    int master = -1;
    int slave = -1;
};

struct Pipe {
    Pipe() {
        if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
    }
    ~Pipe() {
        close(ends[0]);
        close_writer();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void close_writer() {
        if (ends[1] >= 0) close(ends[1]);
        ends[1] = -1;
    }
    int ends[2] = {-1, -1};
};

}   // namespace

namespace testing_support {

struct TerminalDoors {
    static constexpr bool kTakesKeys = true;
    TerminalDoors()
        : paper(fresh_paper()),
          streams(input.ends[0], pty.slave),
          keys(clock, screen, signals),
          printer(paper) {}
    ~TerminalDoors() {
        screen.restore();
        if (testing::Test::HasFailure()) {
            // What the terminal showed, this test's failures among it: they were written to the
            // standard output it stood for.
            const std::string text = read_terminal();
            std::fprintf(stderr, "the terminal got:\n%s\n", text.c_str());
        }
        std::filesystem::remove(paper);
    }
    TerminalDoors(const TerminalDoors&) = delete;
    TerminalDoors& operator=(const TerminalDoors&) = delete;

    machine::Host host() { return {clock, keys, devices, printer, screen}; }
    void type_ahead(const std::vector<machine::Key>& typed) {
        const std::string bytes = bytes_of(typed);
        ASSERT_EQ(write(input.ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void end_input() { input.close_writer(); }
    // As a program left waiting has it drawn: what the screen sent the terminal since it started.
    std::string shown() {
        screen.draw_presented();
        return read_terminal();
    }

private:
    // Everything the terminal has been sent so far: the mark written after it ends the reading.
    std::string read_terminal() {
        std::fflush(stdout);
        if (write(STDOUT_FILENO, kMark.data(), kMark.size()) != static_cast<ssize_t>(kMark.size())) return {};
        std::string got;
        char bytes[4096];
        while (got.find(kMark) == std::string::npos) {
            const ssize_t count = read(pty.master, bytes, sizeof bytes);
            if (count <= 0) break;
            got.append(bytes, static_cast<std::size_t>(count));
        }
        return got.substr(0, got.find(kMark));
    }

public:
    Setting term{"TERM", "xterm-256color"};
    Setting graphics{"ORVANTO_GRAPHICS", "braille"};   // no questions to the terminal
    std::string paper;
    Pty pty;
    Pipe input;
    StandardStreams streams;
    host::shared::SteadyClock clock;
    host::posix::Signals signals;
    host::terminal::TerminalScreen screen;
    host::terminal::TerminalKeys keys;
    host::terminal::FilePrinter printer;
    machine::NullHost devices;   // the speaker, which needs a sound card
};

INSTANTIATE_TYPED_TEST_SUITE_P(Terminal, HostDoors, testing::Types<TerminalDoors>);
INSTANTIATE_TYPED_TEST_SUITE_P(Terminal, KeyDoors, testing::Types<TerminalDoors>);
INSTANTIATE_TYPED_TEST_SUITE_P(Terminal, ScreenDoors, testing::Types<TerminalDoors>);

}   // namespace testing_support
