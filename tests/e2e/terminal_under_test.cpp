#include "e2e/terminal_under_test.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/shell_quoted.h"

extern char** environ;

namespace e2e {

namespace {

namespace fs = std::filesystem;

constexpr auto kPollInterval = 10ms;

// The environment for tmux: this one, less anything that would tie it to a tmux we run inside.
std::vector<std::string> own_environment() {
    std::vector<std::string> out;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "TMUX", 4) != 0) out.emplace_back(*entry);
    return out;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string trimmed(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// Applies one SGR sequence's parameters to `style`, as tmux writes them.
void apply_sgr(const std::vector<int>& params, CellStyle& style) {
    if (params.empty()) {
        style = CellStyle{};
        return;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int p = params[i];
        if (p == 0)
            style = CellStyle{};
        else if (p == 1)
            style.bold = true;
        else if (p == 5)
            style.blink = true;
        else if (p == 7)
            style.reverse = true;
        else if (p == 22)
            style.bold = false;
        else if (p == 25)
            style.blink = false;
        else if (p == 27)
            style.reverse = false;
        else if (p >= 30 && p <= 37)
            style.foreground = p - 30;
        else if (p >= 90 && p <= 97)
            style.foreground = p - 90 + 8;
        else if (p >= 40 && p <= 47)
            style.background = p - 40;
        else if (p >= 100 && p <= 107)
            style.background = p - 100 + 8;
        else if (p == 39)
            style.foreground = -1;
        else if (p == 49)
            style.background = -1;
        else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
            (p == 38 ? style.foreground : style.background) = params[i + 2];
            i += 2;
        }
    }
}

// tmux writes an attribute only where it changes, so `style` carries over from line to line.
std::vector<CellStyle> parse_styled_line(const std::string& line, CellStyle& style) {
    std::vector<CellStyle> cells;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
            if (end < line.size() && line[end] == 'm') {
                std::vector<int> params;
                std::istringstream in(line.substr(i + 2, end - i - 2));
                for (std::string p; std::getline(in, p, ';');) params.push_back(p.empty() ? 0 : std::stoi(p));
                apply_sgr(params, style);
            }
            i = end + 1;
            continue;
        }
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        CellStyle cell = style;
        cell.text = line.substr(i, length);
        cells.push_back(cell);
        i += length;
    }
    return cells;
}

}   // namespace

std::string run_command(const std::vector<std::string>& argv, int* status, bool quiet) {
    // Standard output goes to an anonymous file, read once the command has exited: a tmux server
    // that the command starts keeps it open for ever, so a pipe would never reach its end.
    const int out = memfd_create("output", MFD_CLOEXEC);
    if (out < 0) throw std::runtime_error("memfd_create");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> environment = own_environment();
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int wait_status = 0;
    if (spawned == 0) waitpid(pid, &wait_status, 0);
    std::string output;
    char buffer[4096];
    lseek(out, 0, SEEK_SET);
    for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(out);
    if (status != nullptr)
        *status = spawned != 0             ? 127
                  : WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
                                           : 128 + WTERMSIG(wait_status);
    return output;
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "orvanto-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

TerminalUnderTest::TerminalUnderTest(const Launch& launch) {
    socket_ = (dir() / "tmux.sock").string();
    const fs::path home = launch.home.empty() ? dir() / "home" : launch.home;
    fs::create_directories(home);
    {
        std::ofstream conf(dir() / "tmux.conf");
        conf << "set -g status off\n"
                "set -s escape-time 0\n"
                "set -g remain-on-exit on\n"
                "set -g default-terminal tmux-256color\n";
    }
    std::string environment = "HOME=" + shell_quoted(home.string());
    std::string preload = launch.preload.string();
    // Built by appending: g++ 12 at -O3 wrongly warns (-Wrestrict) on a literal prepended to a
    // temporary string.
    if (launch.speed != 1) {
        preload.append(preload.empty() ? "" : ":").append(ORVANTO_FAKETIME);
        environment.append(" FAKETIME=").append(shell_quoted("+0 x" + std::to_string(launch.speed)));
    }
    if (!preload.empty()) environment.append(" LD_PRELOAD=").append(shell_quoted(preload));
    for (const auto& entry : launch.environment) environment.append(" ").append(shell_quoted(entry));
    std::string arguments;
    for (const auto& argument : launch.arguments) arguments.append(" ").append(shell_quoted(argument));
    {
        // The shell runs the program as an interactive shell would: as a job of its own in the
        // foreground, so that Ctrl+C and Ctrl+Z reach the program alone. When the program stops
        // itself, the shell records the terminal's modes and resumes it once the test says so.
        std::ofstream script(dir() / "run.sh");
        // Its own messages about the job go nowhere; the program's go to the terminal.
        script << "exec 3>&2 2>/dev/null\n"
                  "set -m\n"
                  "trap : INT\n"
                  "unset LC_ALL LC_CTYPE LC_MESSAGES\n"
                  "export LANG=C.UTF-8\n"
                  "cd "
               << shell_quoted(dir().string())
               << "\n"
                  "stty -g > stty.before\n"
                  "echo ready\n"
                  "sh -c 'echo $$ > pid; exec env \"$@\"' sh "
               << environment << " " << shell_quoted(ORVANTO_PROGRAM) << arguments
               << " 2>&3\n"
                  "status=$?\n"
                  "while [ $status = 148 ]; do\n"
                  "  stty -g > stty.suspended; touch stopped\n"
                  "  while [ ! -e resume ]; do sleep 0.02; done\n"
                  "  rm -f resume stopped; fg > /dev/null; status=$?\n"
                  "done\n"
                  "echo $status > status.part\n"
                  // Wine's server gives the terminal its modes back when it ends the program's
                  // console, which can be just after the program has exited: they are read once
                  // they are back, or after 5 s.
                  "tries=0\n"
                  "while [ \"$(stty -g)\" != \"$(cat stty.before)\" ] && [ $tries -lt 100 ]; do\n"
                  "  sleep 0.05; tries=$((tries + 1))\n"
                  "done\n"
                  "stty -g > stty.after\n"
                  "mv status.part status\n"
                  "echo after\n"
                  "exec sleep 3600\n";
    }
    tmux({"-f", (dir() / "tmux.conf").string(), "new-session", "-d", "-s", "t", "-x",
          std::to_string(launch.columns), "-y", std::to_string(launch.rows), "-e", "LANG=C.UTF-8",
          "sh " + shell_quoted((dir() / "run.sh").string())});
}

TerminalUnderTest::~TerminalUnderTest() {
    if (pid_ == 0 && fs::exists(dir() / "pid")) pid_ = std::stoi(read_file("pid"));
    if (pid_ > 0 && !fs::exists(dir() / "status")) kill(pid_, SIGKILL);
    tmux({"kill-server"});
    if (pid_ > 0) {
        // libfaketime leaves its shared memory behind when the program was killed.
        std::error_code ignored;
        fs::remove("/dev/shm/faketime_shm_" + std::to_string(pid_), ignored);
        fs::remove("/dev/shm/sem.faketime_sem_" + std::to_string(pid_), ignored);
    }
}

std::string TerminalUnderTest::tmux(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"tmux", "-u", "-S", socket_};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_command(argv);
}

std::string TerminalUnderTest::read_file(std::string_view name) {
    std::ifstream in(dir() / name);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> TerminalUnderTest::rows() {
    std::vector<std::string> lines = split_lines(tmux({"capture-pane", "-p", "-N", "-t", "t"}));
    for (auto& line : lines) line = trimmed(line);
    return lines;
}

std::string TerminalUnderTest::screen() {
    std::string text;
    for (const auto& row : rows()) text += row + "\n";
    return text;
}

std::vector<std::vector<CellStyle>> TerminalUnderTest::styled_rows() {
    std::vector<std::vector<CellStyle>> out;
    CellStyle style;
    for (const auto& line : split_lines(tmux({"capture-pane", "-p", "-e", "-N", "-t", "t"})))
        out.push_back(parse_styled_line(line, style));
    return out;
}

bool TerminalUnderTest::wait_for(std::string_view text, std::chrono::milliseconds timeout) {
    return wait_until([text](const std::string& screen) { return screen.find(text) != std::string::npos; },
                      timeout);
}

bool TerminalUnderTest::wait_until(const std::function<bool(const std::string&)>& shown,
                                   std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (shown(screen())) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

bool TerminalUnderTest::wait_until_unechoed(std::chrono::milliseconds timeout) {
    const std::string tty = pane_format("#{pane_tty}");
    const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const auto until = std::chrono::steady_clock::now() + timeout;
    bool unechoed = false;
    termios modes{};
    while (!unechoed && std::chrono::steady_clock::now() < until) {
        unechoed = tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ECHO) == 0;
        if (!unechoed) std::this_thread::sleep_for(kPollInterval);
    }
    close(fd);
    return unechoed;
}

bool has_braille(const std::string& screen) {
    // U+2801 to U+28FF in UTF-8: E2 A0 81 to E2 A3 BF.
    for (std::size_t i = 0; i + 2 < screen.size(); ++i)
        if (screen[i] == '\xe2' && (screen[i + 1] & 0xFC) == 0xA0 &&
            screen.compare(i, 3, "\xe2\xa0\x80") != 0)
            return true;
    return false;
}

void TerminalUnderTest::type(std::string_view text) {
    tmux({"send-keys", "-t", "t", "-l", std::string(text)});
}

void TerminalUnderTest::press(std::string_view key) {
    tmux({"send-keys", "-t", "t", std::string(key)});
}

void TerminalUnderTest::resize(int columns, int rows) {
    tmux({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TerminalUnderTest::pane_format(std::string_view format) {
    std::string value = tmux({"display-message", "-p", "-t", "t", std::string(format)});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

int TerminalUnderTest::program_pid() {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (pid_ == 0 && std::chrono::steady_clock::now() < until) {
        const std::string text = read_file("pid");
        if (!text.empty() && text.back() == '\n')
            pid_ = std::stoi(text);
        else
            std::this_thread::sleep_for(kPollInterval);
    }
    return pid_;
}

void TerminalUnderTest::signal_program(int signal_number) {
    const int pid = program_pid();
    ASSERT_GT(pid, 0);
    kill(pid, signal_number);
}

bool TerminalUnderTest::wait_until_stopped(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(dir() / "stopped")) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

void TerminalUnderTest::resume() {
    std::ofstream(dir() / "resume").put('\n');
}

std::string TerminalUnderTest::modes_while_stopped() {
    return read_file("stty.suspended");
}

std::string TerminalUnderTest::modes_before() {
    return read_file("stty.before");
}

std::string TerminalUnderTest::modes_after() {
    return read_file("stty.after");
}

std::optional<int> TerminalUnderTest::wait_for_exit(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(dir() / "status")) return std::stoi(read_file("status"));
        std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
}

void TerminalUnderTest::expect_terminal_restored(const std::vector<std::string>& middle_rows) {
    EXPECT_EQ(modes_after(), modes_before()) << "terminal modes";
    EXPECT_EQ(pane_format("#{alternate_on}"), "0") << "back on the normal screen";
    EXPECT_EQ(pane_format("#{cursor_flag}"), "1") << "cursor visible";
    EXPECT_EQ(pane_format("#{keypad_flag}#{keypad_cursor_flag}#{insert_flag}#{mouse_any_flag}"), "0000");
    ASSERT_TRUE(wait_for("after")) << screen();
    std::vector<std::string> expected = {"ready"};
    expected.insert(expected.end(), middle_rows.begin(), middle_rows.end());
    expected.push_back("after");
    std::vector<std::string> shown = rows();
    shown.resize(expected.size());
    EXPECT_EQ(shown, expected) << "the shell's lines around the program";
    // The shell's line after the program comes out with no colour or attribute left on.
    const auto styled = styled_rows();
    ASSERT_GT(styled.size(), expected.size() - 1);
    for (const CellStyle& cell : styled[expected.size() - 1]) {
        EXPECT_EQ(cell.foreground, -1);
        EXPECT_EQ(cell.background, -1);
        EXPECT_FALSE(cell.bold || cell.blink || cell.reverse);
    }
}

void record_sound(const fs::path& home, const fs::path& recording) {
    std::ofstream asoundrc(home / ".asoundrc");
    asoundrc << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << recording.string()
             << "\"\n  format \"raw\"\n}\n";
}

std::string golden(std::string_view name) {
    std::ifstream in(fs::path(ORVANTO_GOLDEN_DIR) / name);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

}   // namespace e2e
