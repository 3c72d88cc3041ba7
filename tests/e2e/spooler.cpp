#include "e2e/spooler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

int count_lines(const std::string& list) {
    int lines = 0;
    for (const char ch : list) lines += ch == '\n';
    return lines;
}

}   // namespace

Spooler::Spooler() {
    const fs::path root = dir_.path();
    socket_ = root / "cups.sock";
    home_ = root / "home";
    output_ = root / "printed";
    spool_ = root / "spool";
    for (const char* sub :
         {"etc/ppd", "etc/ssl", "spool/tmp", "cache", "state", "log", "bin/backend", "home"})
        fs::create_directories(root / sub);
    // The scheduler runs a backend as root only when no one else may run it (mode 0700); root
    // alone may write where the job goes.
    fs::copy_file(fs::path(ORVANTO_E2E_DIR) / "capture_backend", root / "bin/backend/capture");
    fs::permissions(root / "bin/backend/capture", fs::perms::owner_all);
    fs::create_directory_symlink("/usr/lib/cups/daemon", root / "bin/daemon");
    write_file(
        root / "etc/cupsd.conf",
        "Listen " + socket_.string() +
            "\n"
            "Browsing No\nBrowseLocalProtocols none\nDefaultAuthType None\nWebInterface No\n"
            "LogLevel warn\nMaxLogSize 0\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n");
    write_file(root / "etc/cups-files.conf", "ServerRoot " + (root / "etc").string() +
                                                 "\n"
                                                 "RequestRoot " +
                                                 (root / "spool").string() +
                                                 "\n"
                                                 "TempDir " +
                                                 (root / "spool/tmp").string() +
                                                 "\n"
                                                 "CacheDir " +
                                                 (root / "cache").string() +
                                                 "\n"
                                                 "StateDir " +
                                                 (root / "state").string() +
                                                 "\n"
                                                 "ServerBin " +
                                                 (root / "bin").string() +
                                                 "\n"
                                                 "ErrorLog " +
                                                 (root / "log/error_log").string() +
                                                 "\n"
                                                 "AccessLog " +
                                                 (root / "log/access_log").string() +
                                                 "\n"
                                                 "PageLog " +
                                                 (root / "log/page_log").string() +
                                                 "\n"
                                                 "SystemGroup root\n");
    const std::string conf = (root / "etc/cupsd.conf").string();
    const std::string files = (root / "etc/cups-files.conf").string();
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cupsd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        throw std::runtime_error("cannot start cupsd");
    pid_ = pid;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (admin({"lpstat", "-r"}).find("scheduler is running") == std::string::npos) {
        if (std::chrono::steady_clock::now() > until) throw std::runtime_error("cupsd does not answer");
        std::this_thread::sleep_for(10ms);
    }
    admin({"lpadmin", "-p", "orvanto-test", "-E", "-v", "capture:" + output_.string(), "-m", "raw"});
    admin({"lpadmin", "-d", "orvanto-test"});
}

Spooler::~Spooler() {
    stop();
}

std::string Spooler::admin(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {args[0], "-h", socket_.string()};
    argv.insert(argv.end(), args.begin() + 1, args.end());
    return run_command(argv, nullptr, true);   // quiet: lpadmin warns that raw queues are old
}

std::string Spooler::printed() const {
    std::ifstream in(output_, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::uintmax_t Spooler::received_bytes() const {
    // The server writes a document as it arrives to a file of its spool folder, named by a number,
    // and keeps it there as "d<job>-<document>"; a job's own attributes are "c<job>".
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(spool_, error))
        if (!entry.path().filename().string().starts_with("c") && entry.is_regular_file(error))
            bytes += entry.file_size(error);
    return bytes;
}

bool Spooler::wait_until_idle(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (admin({"lpstat", "-o"}).empty()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

int Spooler::completed_jobs() {
    return count_lines(admin({"lpstat", "-W", "completed", "-o"}));
}

int Spooler::pending_jobs() {
    return count_lines(admin({"lpstat", "-o"}));
}

void Spooler::disable_queue() {
    admin({"cupsdisable", "orvanto-test"});
}

void Spooler::enable_queue() {
    admin({"cupsenable", "orvanto-test"});
}

void Spooler::reject_jobs() {
    admin({"cupsreject", "orvanto-test"});
}

void Spooler::freeze() {
    kill(pid_, SIGSTOP);
}

void Spooler::thaw() {
    kill(pid_, SIGCONT);
}

void Spooler::stop() {
    if (pid_ == 0) return;
    kill(pid_, SIGCONT);   // a frozen server hears its end only once it goes on
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

}   // namespace e2e
