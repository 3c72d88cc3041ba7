#pragma once
// A private print spooler for the tests: cupsd on a socket of its own directory (no network, no
// browsing, no authentication), with one raw queue as its default destination whose device is a
// tiny capture backend that appends each job's bytes to a file. A program reaches it through
// CUPS_SERVER, with a HOME of its own so that no user's printer settings get in the way.

#include <filesystem>
#include <string>

#include "e2e/terminal_under_test.h"

namespace e2e {

class Spooler {
public:
    Spooler();
    ~Spooler();
    Spooler(const Spooler&) = delete;
    Spooler& operator=(const Spooler&) = delete;

    // NAME=value entries for the program's environment.
    std::string server_setting() const { return "CUPS_SERVER=" + socket_.string(); }
    const std::filesystem::path& home() const { return home_; }

    // What the destination has printed so far.
    std::string printed() const;
    // How many bytes of documents the server has received so far, printed or not.
    std::uintmax_t received_bytes() const;
    // Waits until no job is left pending or processing; false when `timeout` passes first.
    bool wait_until_idle(std::chrono::milliseconds timeout = kPatience);
    int completed_jobs();

    int pending_jobs();

    void disable_queue();   // as "cupsdisable": the queue is stopped ("paused")
    void enable_queue();    // as "cupsenable": the queue prints what it holds
    void reject_jobs();     // as "cupsreject": the queue refuses new jobs
    void stop();            // the server goes away
    void freeze();          // the server stops answering (SIGSTOP), its connections left open
    void thaw();            // and goes on

private:
    std::string admin(const std::vector<std::string>& args);

    TempDir dir_;
    std::filesystem::path socket_;
    std::filesystem::path home_;
    std::filesystem::path output_;
    std::filesystem::path spool_;
    int pid_ = 0;
};

}   // namespace e2e
