// --skip-pauses in real time: a whole calculation typed during the intro, and one key more, end the
// intro and every pause on the way, so that the results and the menu after them come back within seconds,
// with the same printout as with the pauses.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/terminal_under_test.h"
#include "support/session.h"

namespace {

using e2e::TerminalUnderTest;
using namespace std::chrono_literals;

// Without the pauses the calculation takes its tone and little more; with them, its description
// alone would take 20 s.
TEST(SkipPauses, AWholeCalculationTypedDuringTheIntroIsBackAtTheMenuWithoutItsPauses) {
    const std::vector<std::string> keys = {"4", "s", "2", "5.5,4,3", "11,2,7"};
    testing_support::Session expected;
    for (const auto& line : keys) expected.line(line);
    expected.run();
    std::string job;
    for (const char ch : expected.printed()) job += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

    e2e::TempDir paper_dir;
    const auto paper = paper_dir.path() / "carta.txt";
    e2e::Launch launch;
    launch.speed = 1;
    launch.arguments = {"--skip-pauses", "--print-to", paper.string()};
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_until(e2e::has_braille)) << "the intro has begun\n" << t.screen();
    const auto typed = std::chrono::steady_clock::now();
    for (const auto& line : keys) {
        t.type(line);
        t.press("Enter");
    }
    t.press("Enter");   // for the results' pause; the menu then takes it as an empty answer
    // The results are printed as they are shown; the menu after them is the one shown once the
    // whole printout is there.
    const auto printed = [&] {
        std::ifstream in(paper, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(t.wait_until([&](const std::string& screen) {
        return printed() == job && screen.find("FINE LAVORO") != std::string::npos;
    })) << t.screen()
        << "printed:\n"
        << printed();
    const std::chrono::duration<double> back = std::chrono::steady_clock::now() - typed;
    EXPECT_LT(back, 10s) << back.count() << " s from the keys to the menu after the results";

    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
}

}   // namespace
