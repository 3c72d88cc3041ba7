/*
 * Starts a virtual X server and one terminal emulator in it, runs the program there through a
 * generated shell script, and lets a test type keys and read the screen as pixels. The constructor
 * brings up the server, then where needed a D-Bus daemon or weston, then the terminal, each in its
 * own process group. From then on they report through files in the test's folder: the display
 * number, the window's size, the recorded output, the end marker and the log quoted in errors.
 * Waits poll those files until kPatience has passed, and the destructor ends the processes with
 * the server last.
 */
#include "e2e/x_terminals/x_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "e2e/shell_quoted.h"
#include "support/session.h"

// POSIX leaves it to the program to declare this variable; spawn() copies the environment from it.
extern char** environ;

namespace e2e {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts `argv` with `environment` added to this process's, in a process group of its own (what it
// starts, such as a D-Bus session's daemon and the services it starts, stays in it and ends with
// it); its standard output and error go to `log`, and descriptor 3 to `fd3` when it is not empty.
int spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const fs::path& log, const fs::path& fd3 = {}) {
    // The child carries out these actions in the order they are added, so standard output must be
    // opened on the log before it is duplicated onto standard error.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // O_APPEND lets all the processes started for one terminal share the log: each write lands at
    // its end instead of over another's text.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!fd3.empty()) posix_spawn_file_actions_addopen(&actions, 3, fd3.c_str(), O_WRONLY | O_CREAT, 0644);
    std::vector<std::string> env;
    // The inherited DISPLAY is left out, so a child sees the test's own server when `environment`
    // names one, and no display at all when it doesn't (Xvfb, foot).
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) env.emplace_back(*entry);
    env.insert(env.end(), environment.begin(), environment.end());
    // Both arrays hold pointers into the strings of `argv` and `env`, so neither may change
    // between here and the call. posix_spawnp wants each ended by a null pointer.
    std::vector<char*> args, envp;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id is its own pid; stop() counts on
    // this when it signals -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number instead of setting errno; anything
    // but 0 means no usable pid.
    const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// Whether the child `pid` has exited; it is then reaped, and `pid` becomes 0.
bool exited(int& pid) {
    // waitpid gives 0 while the child still runs, so the result is then false. A pid that is
    // already 0 counts as exited, which makes repeated calls harmless.
    if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) != pid) return pid <= 0;
    // A reaped pid can be given to another process, so it is forgotten here; stop() does nothing
    // for 0, and read_window_size() takes 0 as the sign that the terminal ended.
    pid = 0;
    return true;
}

// Ends the child `pid` and what is left of its process group.
void stop(int pid) {
    // 0 stands for a process that was never started or was already reaped. Without this check,
    // kill(-0) would signal the test's own process group.
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    bool ended = false;
    // Up to 200 waits of 10 ms give the child about two seconds to end by itself.
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(10ms);
    }
    // Sent even when the child ended in time, since others in its group may have outlived SIGTERM.
    // A child not yet reaped is then waited for without a limit, as SIGKILL can't be ignored.
    kill(-pid, SIGKILL);
    if (!ended) waitpid(pid, nullptr, 0);
}

// A file that is absent or can't be opened reads as "", so callers can poll for one that is still
// to be written.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Waits for `path` to hold a whole line, and returns it without its end; or "" once the child
// `writer` has exited without writing it, or after a generous time.
std::string read_line_when_written(const fs::path& path, int& writer) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < until) {
        const std::string text = read_file(path);
        // The line end shows that the writer has finished: a "9" read halfway through "99\n" is
        // not taken for the answer.
        if (!text.empty() && text.back() == '\n') return text.substr(0, text.size() - 1);
        if (exited(writer)) return {};
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

// The last lines of the X server's, the compositor's and the terminal's log, for a failure's message.
std::string log_tail(const fs::path& log) {
    const std::string text = read_file(log);
    // A log of 2500 bytes is quoted from byte 500; one of 2000 or fewer is quoted whole.
    return text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
}

}   // namespace

// Blocks until no other holder has the lock, with no time limit. The lock belongs to the open
// file, not to the file's existence, so the file can stay in the temporary folder between runs.
OneTerminalAtATime::OneTerminalAtATime() {
    const fs::path path = fs::temp_directory_path() / "orvanto-e2e-terminals.lock";
    // Without O_CLOEXEC the spawned servers and terminals would inherit the descriptor, and one
    // that outlived the test would keep the lock held.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path.string());
    // A signal can interrupt the wait, in which case it is simply taken up again; other errors are
    // thrown.
    while (flock(fd_, LOCK_EX) != 0)
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "flock " + path.string());
}

OneTerminalAtATime::~OneTerminalAtATime() {
    close(fd_);   // releases the lock
}

// The lock in `turn_`, the first member, is taken before this body runs, so no process starts
// before this terminal's turn. On return the terminal has been started, but the program in it may
// not have been; cell(), rows() and columns() wait for that.
XTerminal::XTerminal(XTerminalKind kind, int speed, const std::vector<std::string>& environment, XRun run,
                     std::optional<int> rows)
    : kind_(kind) {
    if (rows && kind == XTerminalKind::Foot) throw std::invalid_argument("foot takes weston's size");
    const fs::path log = dir_.path() / "x.log";
    // With -displayfd the server picks a free display itself and writes its number to descriptor
    // 3, here the file "display"; "99" there makes the display ":99".
    xvfb_pid_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {}, log,
                      dir_.path() / "display");
    const std::string number = read_line_when_written(dir_.path() / "display", xvfb_pid_);
    if (number.empty()) throw std::runtime_error("Xvfb did not start: " + log_tail(log));
    display_ = ":" + number;
    // The server takes connections once a client's question is answered.
    const auto ready_until = std::chrono::steady_clock::now() + kPatience;
    // Starts as a failure so that the question is asked at least once; only a status of 0 ends the
    // loop early.
    int answered = -1;
    while (answered != 0 && std::chrono::steady_clock::now() < ready_until) {
        run_command({"env", "DISPLAY=" + display_, "xdotool", "getmouselocation"}, &answered, true);
        if (answered != 0) std::this_thread::sleep_for(50ms);
    }
    if (answered != 0) throw std::runtime_error("Xvfb takes no connection: " + log_tail(log));

    // Built by appending: g++ 12 at -O3 wrongly warns (-Wrestrict) on a literal prepended to a
    // temporary string.
    std::string program_environment = "LANG=C.UTF-8";
    // At real time libfaketime is not loaded at all. Otherwise a speed of 20 gives "+0 x20": no
    // offset, the clock 20 times as fast. The variables are set by `env` just before the program,
    // so the terminal, script(1) and the X server keep real time.
    if (speed != 1)
        program_environment.append(" LD_PRELOAD=")
            .append(shell_quoted(ORVANTO_FAKETIME))
            .append(" FAKETIME=")
            .append(shell_quoted("+0 x" + std::to_string(speed)));
    // Each entry is quoted whole, so a value with spaces stays one argument of `env`.
    for (const auto& entry : environment) program_environment.append(" ").append(shell_quoted(entry));
    const std::string dir = shell_quoted(dir_.path().string());
    std::string program = "env " + program_environment + " " + shell_quoted(ORVANTO_PROGRAM);
    // Each wrapping quotes the whole command before it as one argument, because one more shell
    // will parse it. The -f makes script(1) flush after each write, so output() can follow the
    // program while it runs.
    if (run != XRun::Directly)
        program = "script -q -f -e -c " + shell_quoted(program) + " " +
                  shell_quoted((dir_.path() / "output").string());
    // The marker tells program_ended() that the program is over, and the sleep keeps the window
    // open for more screenshots. In tmux or screen these commands run inside the multiplexer, so
    // its session stays too.
    const std::string ended = "touch " + dir + "/ended; exec sleep 600";
    if (run == XRun::InTmux)
        program =
            "tmux -S " + dir + "/tmux.sock -f /dev/null new-session " + shell_quoted(program + "; " + ended);
    if (run == XRun::InScreen) {
        // Turns off the start page that screen would otherwise show before the program.
        std::ofstream(dir_.path() / "screenrc") << "startup_message off\n";
        program = "screen -c " + dir + "/screenrc sh -c " + shell_quoted(program + "; " + ended);
    }
    // The window's size as the program reads it, its pixels asked of the terminal where it gives
    // none (CSI 14 t: the text area's size, before the device attributes' answer); after the
    // program, the screen erased in the colours it left, and the cursor at the top left (in a
    // multiplexer, its screen is left as the program left it).
    std::ofstream(dir_.path() / "size.py") << R"(import fcntl, os, re, select, struct, termios, tty
rows, columns, width, height = struct.unpack("HHHH", fcntl.ioctl(0, termios.TIOCGWINSZ, bytes(8)))
if width == 0 or height == 0:
    terminal = os.open("/dev/tty", os.O_RDWR)
    saved = termios.tcgetattr(terminal)
    tty.setraw(terminal)
    os.write(terminal, b"\033[14t\033[c")
    answer = b""
    while not answer.endswith(b"c") and select.select([terminal], [], [], 5)[0]:
        answer += os.read(terminal, 100)
    termios.tcsetattr(terminal, termios.TCSAFLUSH, saved)
    area = re.search(rb"\033\[4;(\d+);(\d+)t", answer)
    if area:
        height, width = int(area[1]), int(area[2])
print(rows, columns, width, height)
)";
    // The size is written under another name and then renamed, so "size" only appears once size.py
    // has succeeded. This comes before the program starts, so the terminal's answer to the size
    // question can't end up in the program's input. LC_ALL and LC_CTYPE would override LANG, and
    // with TMUX set tmux refuses to nest.
    std::ofstream(dir_.path() / "run.sh") << "python3 " << dir << "/size.py > " << dir << "/size.new && mv "
                                          << dir << "/size.new " << dir << "/size\n"
                                          << "unset LC_ALL LC_CTYPE TMUX STY\nexport LANG=C.UTF-8\n"
                                          << program << "\n"
                                          << "printf '\\033[2J\\033[H'\n"
                                          << ended << "\n";
    // Terminals get just `sh` and this path, so none of the nested quoting has to survive their
    // own handling of arguments.
    const std::string script = (dir_.path() / "run.sh").string();
    const std::string on_display = "DISPLAY=" + display_;
    // 80 columns, and the kind's own rows unless `rows` says otherwise, at the screen's top left
    // (appended to, for the warning above).
    const auto geometry = [&](int kind_rows) {
        // With no `rows`, 26 gives "80x26+0+0"; with `rows` 30 it is "80x30+0+0" whatever the
        // kind's own number.
        return std::string("80x").append(std::to_string(rows.value_or(kind_rows))).append("+0+0");
    };
    const std::string kitty_height =
        std::string("initial_window_height=").append(std::to_string(rows.value_or(25))).append("c");
    switch (kind) {
        case XTerminalKind::Xterm:
            // The VT340 identity turns on xterm's sixel graphics. With 8x16 cells the 80 x 25
            // window is 640 x 400 pixels, well within the 1280 x 800 screen.
            terminal_pid_ =
                spawn({"xterm",      "-ti",   "vt340", "-fn",   "8x16", "-geometry",
                       geometry(25), "-b",    "0",     "-bw",   "0",    "+sb",
                       "-bg",        "black", "-fg",   "white", "-xrm", "XTerm*maxGraphicSize: 1024x1024",
                       "-e",         "sh",    script},
                      {on_display}, log);
            break;
        case XTerminalKind::Kitty:
            // The initial size in cells (the "c") only counts because remember_window_size is off;
            // the steady cursor keeps screenshots from differing by its blinking.
            terminal_pid_ = spawn({"kitty",
                                   "--config",
                                   "NONE",
                                   "-o",
                                   "font_size=10",
                                   "-o",
                                   "background=black",
                                   "-o",
                                   "foreground=white",
                                   "-o",
                                   "window_padding_width=0",
                                   "-o",
                                   "initial_window_width=80c",
                                   "-o",
                                   kitty_height,
                                   "-o",
                                   "remember_window_size=no",
                                   "-o",
                                   "enable_audio_bell=no",
                                   "-o",
                                   "cursor_blink_interval=0",
                                   "sh",
                                   script},
                                  {on_display, "LIBGL_ALWAYS_SOFTWARE=1"}, log);
            break;
        case XTerminalKind::Mlterm:
            terminal_pid_ = spawn({"mlterm", "-g", geometry(25), "-sb=false", "-bg", "black", "-fg", "white",
                                   "-e", "sh", script},
                                  {on_display}, log);
            break;
        case XTerminalKind::PlainXterm:
            terminal_pid_ =
                spawn({"xterm", "-tn", "xterm", "-fn",
                       "-misc-fixed-medium-r-normal--13-*-*-*-*-80-iso10646-1", "-geometry", geometry(26),
                       "-b", "0", "-bw", "0", "+sb", "-bg", "black", "-fg", "white", "-e", "sh", script},
                      {on_display}, log);
            break;
        case XTerminalKind::Urxvt:
            terminal_pid_ = spawn({"urxvt", "-fn", "8x16", "-geometry", geometry(26), "-b", "0", "-bw", "0",
                                   "+sb", "-bg", "black", "-fg", "white", "-e", "sh", script},
                                  {on_display}, log);
            break;
        case XTerminalKind::St:
            terminal_pid_ =
                spawn({"stterm", "-f", "DejaVu Sans Mono:size=10", "-g", geometry(26), "-e", "sh", script},
                      {on_display}, log);
            break;
        case XTerminalKind::Konsole: {
            // A session bus of its own, stopped with it; its settings read and written in the test's
            // folder.
            const fs::path bus = dir_.path() / "bus";
            // With --nofork the daemon stays the process whose pid is kept, so exited() and stop()
            // act on the daemon itself.
            bus_pid_ = spawn(
                {"dbus-daemon", "--session", "--nofork", "--nosyslog", "--address=unix:path=" + bus.string()},
                {}, log);
            const auto until = std::chrono::steady_clock::now() + kPatience;
            while (!fs::exists(bus) && !exited(bus_pid_) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(10ms);
            // The loop may have ended by success, by the daemon's exit or by time; the socket's
            // presence is what tells success from the other two.
            if (!fs::exists(bus)) throw std::runtime_error("dbus-daemon did not start: " + log_tail(log));
            terminal_pid_ = spawn({"konsole", "-p", "ColorScheme=WhiteOnBlack", "-p", "ScrollBarPosition=2",
                                   "-p", "TerminalColumns=80", "-p",
                                   "TerminalRows=" + std::to_string(rows.value_or(25)), "-e", "sh", script},
                                  {on_display, "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus.string(),
                                   "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(),
                                   "XDG_RUNTIME_DIR=" + dir_.path().string()},
                                  log);
            break;
        }
        case XTerminalKind::GnomeTerminal: {
            // Its settings in a key file of its own (no menu bar; in the default profile, of that id:
            // white on black, its palette's black as black, no scroll bar, 80 x 26, a steady cursor),
            // read by the terminal's server, which the D-Bus session starts.
            const fs::path settings = dir_.path() / "config" / "glib-2.0" / "settings";
            fs::create_directories(settings);
            // The stream is a temporary, closed at the end of this statement, so the settings are
            // on disk before the terminal's server reads them. GSETTINGS_BACKEND and
            // XDG_CONFIG_HOME below point it to this file.
            std::ofstream(settings / "keyfile")
                << "[org/gnome/terminal/legacy]\n"
                   "default-show-menubar=false\n"
                   "[org/gnome/terminal/legacy/profiles:/"
                   ":b1dcc9dd-5262-4d8d-a863-c897e6d979b9]\n"
                   "use-theme-colors=false\n"
                   "foreground-color='rgb(255,255,255)'\n"
                   "background-color='rgb(0,0,0)'\n"
                   "palette=['#000000', '#c01c28', '#26a269', '#a2734c', '#12488b', '#a347ba', '#2aa1b3', "
                   "'#d0cfcc', '#5e5c64', '#f66151', '#33da7a', '#e9ad0c', '#2a7bde', '#c061cb', '#33c7de', "
                   "'#ffffff']\n"
                   "scrollbar-policy='never'\n"
                   "default-size-columns=80\n"
                   "default-size-rows="
                << rows.value_or(26)
                << "\n"
                   "audible-bell=false\n"
                   "cursor-blink-mode='off'\n";
            // Without --wait the client would return once the window is open, and dbus-run-session
            // would then end the bus that the terminal's server lives on.
            terminal_pid_ = spawn(
                {"dbus-run-session", "--", "gnome-terminal", "--wait", "--", "sh", script},
                {on_display, "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(),
                 "XDG_RUNTIME_DIR=" + dir_.path().string(), "GSETTINGS_BACKEND=keyfile", "NO_AT_BRIDGE=1"},
                log);
            break;
        }
        case XTerminalKind::Alacritty:
            terminal_pid_ =
                spawn({"alacritty", "--config-file", "/dev/null", "-o", "window.dimensions.columns=80", "-o",
                       "window.dimensions.lines=" + std::to_string(rows.value_or(26)), "-o",
                       "colors.primary.background='#000000'", "-o", "colors.primary.foreground='#ffffff'",
                       "-o", "colors.normal.black='#000000'", "-e", "sh", script},
                      {on_display, "LIBGL_ALWAYS_SOFTWARE=1"}, log);
            break;
        case XTerminalKind::Foot: {
            // Weston's kiosk shell shows the terminal full screen in weston's window: 1000 x 640 pixels.
            const std::string runtime = "XDG_RUNTIME_DIR=" + dir_.path().string();
            // A socket name without a slash is looked up in XDG_RUNTIME_DIR, here the test's
            // folder; weston creates it there and foot finds it there, so both need the same
            // `runtime`.
            wayland_socket_ = "wayland-orvanto";
            compositor_pid_ = spawn({"weston", "--backend=x11-backend.so", "--use-pixman",
                                     "--shell=kiosk-shell.so", "--no-config", "--idle-time=0", "--width=1000",
                                     "--height=640", "--socket=" + wayland_socket_},
                                    {on_display, runtime}, log);
            const auto until = std::chrono::steady_clock::now() + kPatience;
            while (!fs::exists(dir_.path() / wayland_socket_) && !exited(compositor_pid_) &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(10ms);
            if (!fs::exists(dir_.path() / wayland_socket_))
                throw std::runtime_error("weston did not start: " + log_tail(log));
            // Foot gets the Wayland socket and no DISPLAY; only weston is a client of the X
            // server.
            terminal_pid_ =
                spawn({"foot", "--config=/dev/null", "-o", "pad=0x0", "-o", "colors.background=000000", "-o",
                       "colors.foreground=ffffff", "-o", "cursor.blink=no", "sh", script},
                      {runtime, "WAYLAND_DISPLAY=" + wayland_socket_}, log);
            break;
        }
    }
    // The pointer moved away from the screen's middle, toward the bottom right corner of weston's
    // window (weston draws it into its window).
    run_command({"env", on_display, "xdotool", "mousemove", "999", "639"}, nullptr, true);
}

// Clients go before what they are connected to: the terminal, then its bus or compositor, then the
// X server. stop() skips the pids left at 0 by kinds that need no bus or compositor. `turn_` is
// destroyed after all other members, so the next terminal can't start while these are still
// ending.
XTerminal::~XTerminal() {
    stop(terminal_pid_);
    stop(bus_pid_);
    stop(compositor_pid_);
    stop(xvfb_pid_);
}

// Waits for the size only once; later calls use the stored one. It is stored only after a full
// read, so a failed call leaves the member empty.
void XTerminal::read_window_size() {
    if (!window_size_.empty()) return;
    std::istringstream in(read_line_when_written(dir_.path() / "size", terminal_pid_));
    std::vector<int> size(4);
    // TIOCGWINSZ: rows, columns, width, height.
    if (!(in >> size[1] >> size[0] >> size[2] >> size[3]))
        throw std::runtime_error(std::string(terminal_pid_ == 0
                                                 ? "the terminal ended before the program started"
                                                 : "the program never started in the terminal") +
                                 ": " + log_tail(dir_.path() / "x.log"));
    window_size_ = size;
}

std::optional<host::shared::CellSize> XTerminal::cell() {
    read_window_size();
    // Zeros remain here only when neither the window size nor the terminal's answer to size.py
    // gave pixels.
    if (window_size_[2] == 0 || window_size_[3] == 0) return std::nullopt;
    // Whole-number division: 640 x 400 pixels over 80 x 25 characters give a cell of 8 x 16, and
    // pixels left over are dropped.
    return host::shared::CellSize{window_size_[2] / window_size_[0], window_size_[3] / window_size_[1]};
}

int XTerminal::rows() {
    read_window_size();
    return window_size_[1];
}

int XTerminal::columns() {
    read_window_size();
    return window_size_[0];
}

void XTerminal::type(const std::vector<std::string>& keys) {
    // The keys go to the window under the pointer; the pointer is then parked again.
    std::vector<std::string> argv{
        "env", "DISPLAY=" + display_, "xdotool", "mousemove", "300", "300", "key", "--delay", "50"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    // xdotool runs several commands from one argument list, so the pointer goes back to the
    // constructor's resting place in the same call.
    argv.insert(argv.end(), {"mousemove", "999", "639"});
    int status = 0;
    run_command(argv, &status, true);
    if (status != 0) throw std::runtime_error("xdotool cannot type");
}

void XTerminal::type_line(const std::string& text) {
    int status = 0;
    // xdotool's `type` takes all the arguments that follow as text, so no mousemove can come after
    // it; type() presses Return and parks the pointer. The "--" lets the text begin with a dash.
    run_command({"env", "DISPLAY=" + display_, "xdotool", "mousemove", "300", "300", "type", "--delay", "50",
                 "--", text},
                &status, true);
    if (status != 0) throw std::runtime_error("xdotool cannot type");
    type({"Return"});
}

bool XTerminal::program_ended() {
    // When the program runs outside a multiplexer, run.sh creates the marker after it has written
    // the erasing sequence, so true also means that the erase was sent.
    return fs::exists(dir_.path() / "ended");
}

bool XTerminal::end_at_the_menu() {
    std::vector<std::string> keys;
    // One key name for each character: an option "12" is typed as "1" and "2".
    for (const char digit : testing_support::exit_option()) keys.emplace_back(1, digit);
    keys.insert(keys.end(), {"Return", "n", "Return"});
    type(keys);
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!program_ended() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(50ms);
    // Asked once more after the loop, so an end during the last sleep still counts.
    return program_ended();
}

std::string XTerminal::output() {
    // Gives the raw bytes, escape sequences included, and "" for a program run directly, which has
    // no such file.
    return read_file(dir_.path() / "output");
}

int XTerminal::bars_height(const Screenshot& shot) const {
    if (kind_ != XTerminalKind::Konsole) return 0;
    // Down the window's left edge, which the cells' margin keeps black, to the first black pixel.
    int y = 0;
    while (y < shot.height && shot.not_black(0, y)) ++y;
    // Bars 60 pixels high light rows 0 to 59, so the result is 60. If the edge has no black pixel
    // at all, no cells were found and the result is 0, not the screen's height.
    return y < shot.height ? y : 0;
}

Screenshot XTerminal::screenshot() {
    const fs::path xwd = dir_.path() / "screen.xwd";
    const fs::path ppm = dir_.path() / "screen.ppm";
    int status = 0;
    // Takes the root window, so the whole X screen with its bars and empty areas. The files are
    // overwritten each time, and the status is that of xwd if it fails, else of the last command
    // in the pipe.
    run_command(
        {"sh", "-c",
         "DISPLAY=" + display_ + " xwd -silent -root -out " + shell_quoted(xwd.string()) + " && xwdtopnm " +
             shell_quoted(xwd.string()) + " | pamdepth 255 > " + shell_quoted(ppm.string())},
        &status, true);
    if (status != 0) throw std::runtime_error("no screenshot");
    const std::string image = read_file(ppm);
    std::istringstream in(image);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more could
    // swallow pixel bytes that happen to look like whitespace.
    in.get();
    if (magic != "P6" || maximum != 255) throw std::runtime_error("screenshot is not an 8-bit PPM");
    Screenshot shot{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width * height))};
    // The header "P6\n1280 800\n255\n" is 16 bytes long, so pixel i has its three components from
    // byte 16 + 3i.
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    for (std::size_t i = 0; i < shot.level.size(); ++i) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(image.data() + start + i * 3);
        // The largest component makes a pure colour count as lit: 0, 0, 170 gives 170, above the
        // 128 of at(), where an average would give 56.
        shot.level[i] = std::max({rgb[0], rgb[1], rgb[2]});
    }
    return shot;
}

}   // namespace e2e
