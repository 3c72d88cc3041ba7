// The program in real time: the clock's pace as a user waits for it, and an idle program that
// costs nothing while it waits for a key.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/terminal_under_test.h"

namespace {

using e2e::TerminalUnderTest;
using namespace std::chrono_literals;

constexpr auto kTick = std::chrono::duration<double>(65536.0 / 1193182);

// CPU time used so far by every thread of the process, from the scheduler's own count.
std::chrono::nanoseconds cpu_time(int pid) {
    std::chrono::nanoseconds total{0};
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long on_cpu_ns = 0;
        if (schedstat >> on_cpu_ns) total += std::chrono::nanoseconds(on_cpu_ns);
    }
    return total;
}

TEST(Timing, TheMenuComesOnTimeAndWaitingForAKeyCostsNoTime) {
    e2e::TempDir home;
    e2e::record_sound(home.path(), home.path() / "speaker.raw");   // the speaker's thread runs too
    e2e::Launch launch;
    launch.speed = 1;
    launch.home = home.path();
    TerminalUnderTest t(launch);

    // The first line of the fan is shown at the program's first tick; the menu 425 ticks after its
    // start (a hundred lines of 2 ticks, 18, twenty boxes of 4, 36 and 91).
    ASSERT_TRUE(t.wait_until(e2e::has_braille)) << t.screen();
    const auto first_frame = std::chrono::steady_clock::now();
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    const std::chrono::duration<double> menu_after = std::chrono::steady_clock::now() - first_frame;
    // Each end is seen through tmux, a look that a busy machine may make a tick or two late; a
    // clock off pace, or a pause too many, is many ticks off.
    EXPECT_NEAR(menu_after / kTick, 425.0, 3.0) << menu_after.count() << " s";

    // Ten seconds at the menu prompt, the menu's tone included.
    const int pid = t.program_pid();
    const auto before = cpu_time(pid);
    std::this_thread::sleep_for(10s);
    const auto used = cpu_time(pid) - before;
    EXPECT_LT(used, 50ms) << std::chrono::duration<double>(used).count() << " s of CPU";

    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
}

}   // namespace
