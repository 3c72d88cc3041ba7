/*
 * Runs the program in an xterm on a private Xvfb display and turns what the display shows into a
 * grid of bright and dark pixels. The constructor starts Xvfb, waits for its display number,
 * writes a shell script that launches the program, and only then starts xterm, which needs that
 * number. The server, the terminal and the screenshots share one temporary directory for their
 * log, script and image files. A screenshot covers the whole root window, and the destructor ends
 * both processes.
 */
#include "e2e/x_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/shell_quoted.h"

extern char** environ;

namespace e2e {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts `argv` with `environment` added to this process's; its standard output and error go to
// `log`, and descriptor 3 to `fd3` when it is not empty.
int spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const fs::path& log, const fs::path& fd3 = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Opened for appending because Xvfb and xterm share one log and neither may overwrite the
    // other's lines.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!fd3.empty()) posix_spawn_file_actions_addopen(&actions, 3, fd3.c_str(), O_WRONLY | O_CREAT, 0644);
    std::vector<std::string> env;
    // An inherited DISPLAY is dropped so that the entry given for xterm is the only one; with
    // duplicates, a lookup could find the user's own display first.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) env.emplace_back(*entry);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> args, envp;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// Asks the process to end, polls for about two seconds (200 waits of 10 ms), then kills it. Either
// way it is reaped, so no zombie stays. Zero or less is refused because kill() would take it for a
// process group or for every process.
void stop(int pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A file that cannot be opened reads as empty, which lets the constructor poll for the display
// number before Xvfb has written it.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

}   // namespace

XTerminal::XTerminal(int speed, const std::vector<std::string>& environment) {
    const fs::path log = dir_.path() / "x.log";
    xvfb_pid_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {}, log,
                      dir_.path() / "display");
    // Waits up to about five seconds. The closing newline shows that the number is complete:
    // "12\n" becomes ":12", while "1" alone is read again.
    for (int i = 0; i < 500 && display_.empty(); ++i) {
        const std::string number = read_file(dir_.path() / "display");
        if (!number.empty() && number.back() == '\n')
            display_ = std::string(":").append(number, 0, number.size() - 1);
        else
            std::this_thread::sleep_for(10ms);
    }
    if (display_.empty()) throw std::runtime_error("Xvfb did not start: " + read_file(log));

    // Built by appending: g++ 12 at -O3 wrongly warns (-Wrestrict) on a literal prepended to a
    // temporary string.
    std::string program_environment = "LANG=C.UTF-8";
    // Set through env in the script, so the faster clock applies to the program and not to xterm
    // or Xvfb.
    if (speed != 1)
        program_environment.append(" LD_PRELOAD=")
            .append(shell_quoted(ORVANTO_FAKETIME))
            .append(" FAKETIME=")
            .append(shell_quoted("+0 x" + std::to_string(speed)));
    for (const auto& entry : environment) program_environment.append(" ").append(shell_quoted(entry));
    std::ofstream(dir_.path() / "run.sh") << "unset LC_ALL LC_CTYPE\nexec env " << program_environment << " "
                                          << shell_quoted(ORVANTO_PROGRAM) << "\n";
    xterm_pid_ = spawn({"xterm",     "-ti",   "vt340",
                        "-fn",       "8x16",  "-geometry",
                        "80x26+0+0", "-b",    "0",
                        "-bw",       "0",     "+sb",
                        "-bg",       "black", "-fg",
                        "white",     "-xrm",  "XTerm*maxGraphicSize: 1024x1024",
                        "-e",        "sh",    (dir_.path() / "run.sh").string()},
                       {"DISPLAY=" + display_}, log);
}

XTerminal::~XTerminal() {
    stop(xterm_pid_);
    stop(xvfb_pid_);
}

Screenshot XTerminal::screenshot() {
    const fs::path xwd = dir_.path() / "screen.xwd";
    const fs::path ppm = dir_.path() / "screen.ppm";
    int status = 0;
    run_command({"sh", "-c",
                 "DISPLAY=" + display_ + " xwd -silent -root -out " + shell_quoted(xwd.string()) +
                     " && xwdtopnm " + shell_quoted(xwd.string()) + " > " + shell_quoted(ppm.string())},
                &status, true);
    if (status != 0) throw std::runtime_error("no screenshot");
    const std::string image = read_file(ppm);
    std::istringstream in(image);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte separates the header from the pixels; skipping more could
    // swallow pixel bytes that look like blanks.
    in.get();
    if (magic != "P6" || maximum != 255) throw std::runtime_error("screenshot is not an 8-bit PPM");
    Screenshot shot{width, height, std::vector<bool>(static_cast<std::size_t>(width * height))};
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    for (std::size_t i = 0; i < shot.bright.size(); ++i) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(image.data() + start + i * 3);
        // Bright means a channel sum above 384: white (765) and yellow (510) count, pure red (255)
        // does not.
        shot.bright[i] = rgb[0] + rgb[1] + rgb[2] > 3 * 128;
    }
    return shot;
}

}   // namespace e2e
