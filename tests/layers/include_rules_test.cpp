// The layers' rules for includes: on this source tree, where a broken rule fails the test with
// the file, the header and the rule; and on a small tree planted in a temporary folder, one file
// with one include at a time, each either allowed or reported.

#include "layers/include_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The checker's own texts are out of reach in an unnamed namespace, so the expected wording is
// spelled out again here. A rule reworded there fails these tests until the text here follows.
const std::string kLayerRule =
    "a layer includes only its own and lower layers (machine <- console <- calc <- shell)";
const std::string kViewRule = "host/view may include only machine and host/view";
const std::string kHostRule =
    "a host may include only machine, host/view, host/shared, its own headers and, if it runs on POSIX "
    "(host/terminal), host/posix; never another host";
const std::string kSharedRule =
    "host/shared may include only machine, host/view and host/shared, never host/posix or a host";
const std::string kPosixRule =
    "host/posix may include only machine, host/view, host/shared and host/posix, never a host";
const std::string kMacroRule =
    "an include names its header in quotes or angle brackets, never by a macro, so that the layers' rules "
    "can see it";

// Runs the checker on the real tree, this test's own file included. Each finding becomes a failure
// of its own, so one run lists them all instead of stopping at the first.
TEST(SourceTree, IncludesKeepTheLayers) {
    for (const std::string& broken : layers::broken_rules(ORVANTO_SOURCE_DIR)) ADD_FAILURE() << broken;
}

// Builds a small source tree of headers in a fresh temporary folder for each test and deletes it
// afterwards. Tests add their own files with plant and pass root_ to the checker, so the result
// depends on the planted files and not on the project's real sources.
class PlantedTree : public ::testing::Test {
protected:
    void SetUp() override {
        // A new folder of our own, on every platform (there is no mkdtemp on Windows).
        std::random_device random;
        // create_directory returns false when the folder already exists, so a number that is taken
        // leads to another draw, and two runs at once don't share a tree.
        do root_ = fs::temp_directory_path() / ("orvanto-layers-" + std::to_string(random()));
        while (!fs::create_directory(root_));
        // The headers contain no includes and so break nothing themselves. They have to exist as
        // files, because an include that resolves to no file is ignored. Their folders count too:
        // tests/web has a rule only while src/host/web is a directory.
        for (const char* header :
             {"src/machine/machine.h", "src/console/console.h", "src/calc/table.h", "src/shell/program.h",
              "src/shell/calculations.h", "src/host/view/palette.h", "src/host/terminal/terminal_screen.h",
              "src/host/web/web_keys.h", "src/host/virtual/virtual_host.h", "src/host/shared/key_decoder.h",
              "src/host/posix/signals.h", "tests/support/golden.h", "tests/view/picture_golden.h"})
            plant(header, "#pragma once\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates missing parent folders and replaces a file that is already there. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before the checker
    // reads it.
    void plant(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }

    fs::path root_;
};

// The baseline for the other tests: as the bare tree gives no findings, whatever they see reported
// comes from the file they planted.
TEST_F(PlantedTree, TheUntouchedTreeKeepsTheRules) {
    EXPECT_EQ(layers::broken_rules(root_), std::vector<std::string>{});
}

TEST_F(PlantedTree, AnIncludeIsAllowedOrNamedWithItsRule) {
    struct Case {
        const char* file;
        const char* include;   // as written after #include
        // The place expected in the message's parentheses; it is not looked at when the include is
        // allowed.
        const char* header_place;
        std::string rule;   // empty when the include is allowed
    };
    // Each row needs its header from SetUp, or the include would pass as a system header. Take
    // src/console/echo.cpp with "../calc/table.h": the name resolves to src/calc/table.h, its
    // place is calc, and console may include just machine and console, so one finding is expected.
    // For src/host/web/page/web_keys.cpp the place is host/web despite the sub-folder, so
    // host/shared is allowed and host/posix is not.
    const Case cases[] = {
        // Up the layers, never down.
        {"src/calc/cable_tables.cpp", "\"console/console.h\"", "console", ""},
        {"src/shell/program.cpp", "\"machine/machine.h\"", "machine", ""},
        {"src/console/printer.cpp", "\"calc/table.h\"", "calc", kLayerRule},
        {"src/machine/machine.cpp", "\"host/view/palette.h\"", "host/view", kLayerRule},
        {"src/calc/opening.cpp", "<shell/program.h>", "shell", kLayerRule},
        {"src/calc/opening.cpp", "\"table.h\"", "calc", ""},   // beside the includer
        {"src/console/echo.cpp", "\"../calc/table.h\"", "calc", kLayerRule},
        // System and third-party headers are no layer's.
        {"src/machine/machine.cpp", "<vector>", "", ""},
        {"src/machine/machine.cpp", "\"gtest/gtest.h\"", "", ""},
        // host/view and the hosts.
        {"src/host/view/palette.cpp", "\"shell/program.h\"", "shell", kViewRule},
        {"src/host/view/palette.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal", kViewRule},
        {"src/host/view/palette.cpp", "\"machine/machine.h\"", "machine", ""},
        {"src/host/web/screen_image.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal", kHostRule},
        {"src/host/web/screen_image.cpp", "\"console/console.h\"", "console", kHostRule},
        {"src/host/web/screen_image.cpp", "\"host/view/palette.h\"", "host/view", ""},
        {"src/host/terminal/alsa_speaker.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal", ""},
        {"src/host/virtual/virtual_host.cpp", "\"host/web/web_keys.h\"", "host/web", kHostRule},
        {"src/host/printer/spool.cpp", "\"host/view/palette.h\"", "host/view", ""},   // a new host
        // The rooms every host shares: host/shared in standard C++, host/posix for POSIX hosts alone.
        {"src/host/web/page/web_keys.cpp", "\"host/shared/key_decoder.h\"", "host/shared", ""},
        {"src/host/web/page/web_keys.cpp", "\"host/posix/signals.h\"", "host/posix", kHostRule},
        {"src/host/virtual/virtual_host.cpp", "\"host/posix/signals.h\"", "host/posix", kHostRule},
        {"src/host/terminal/screen/terminal_keys.cpp", "\"host/posix/signals.h\"", "host/posix", ""},
        {"src/host/terminal/screen/terminal_keys.cpp", "\"host/shared/key_decoder.h\"", "host/shared", ""},
        {"src/host/shared/tone_renderer.cpp", "\"host/view/palette.h\"", "host/view", ""},
        {"src/host/shared/tone_renderer.cpp", "\"machine/machine.h\"", "machine", ""},
        {"src/host/shared/tone_renderer.cpp", "\"host/posix/signals.h\"", "host/posix", kSharedRule},
        {"src/host/shared/tone_renderer.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal",
         kSharedRule},
        {"src/host/shared/tone_renderer.cpp", "\"console/console.h\"", "console", kSharedRule},
        {"src/host/posix/signals.cpp", "\"host/shared/key_decoder.h\"", "host/shared", ""},
        {"src/host/posix/signals.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal", kPosixRule},
        {"src/host/posix/signals.cpp", "\"shell/program.h\"", "shell", kPosixRule},
        // A header named by a macro could be any, so it is refused wherever it stands.
        {"src/console/printer.cpp", "ORVANTO_PROBE_HEADER", "a macro", kMacroRule},
        {"tests/e2e/screen_e2e_test.cpp", "GTEST_HEADER", "a macro", kMacroRule},
        // The entry points use anything of the program, nothing of the tests.
        {"src/main.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal", ""},
        {"src/web_main.cpp", "\"shell/program.h\"", "shell", ""},
        {"src/main.cpp", "\"support/golden.h\"", "tests/support",
         "an entry point includes only headers under src/"},
        // A test stands where the tested code stands, with tests/support beside it.
        {"tests/console/echo_test.cpp", "\"console/console.h\"", "console", ""},
        {"tests/console/echo_test.cpp", "\"support/golden.h\"", "tests/support", ""},
        {"tests/console/run_error_test.cpp", "\"shell/calculations.h\"", "shell", ""},
        {"tests/console/run_error_test.cpp", "\"shell/program.h\"", "shell",
         "a test of console may include only what console may, tests/support, its own headers and the menu's "
         "table (shell/calculations.h)"},
        {"tests/terminal/command_line_test.cpp", "\"shell/calculations.h\"", "shell", ""},
        {"src/host/terminal/command_line.cpp", "\"shell/calculations.h\"", "shell", kHostRule},
        {"tests/console/echo_test.cpp", "\"calc/table.h\"", "calc",
         "a test of console may include only what console may, tests/support, its own headers and the menu's "
         "table (shell/calculations.h)"},
        {"tests/view/pixel_picture_test.cpp", "\"view/picture_golden.h\"", "tests/view", ""},
        {"tests/view/pixel_picture_test.cpp", "\"host/virtual/virtual_host.h\"", "host/virtual",
         "a test of host/view may include only what host/view may, tests/support, its own headers and the "
         "menu's table (shell/calculations.h)"},
        {"tests/web/screen_text_test.cpp", "\"host/web/web_keys.h\"", "host/web", ""},
        {"tests/shared/key_decoder_test.cpp", "\"host/shared/key_decoder.h\"", "host/shared", ""},
        {"tests/shared/key_decoder_test.cpp", "\"host/posix/signals.h\"", "host/posix",
         "a test of host/shared may include only what host/shared may, tests/support, its own headers and "
         "the "
         "menu's table (shell/calculations.h)"},
        {"tests/posix/signals_test.cpp", "\"host/shared/key_decoder.h\"", "host/shared", ""},
        {"tests/web/screen_text_test.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal",
         "a test of host/web may include only what host/web may, tests/support, its own headers and the "
         "menu's table (shell/calculations.h)"},
        {"tests/support/session.cpp", "\"host/virtual/virtual_host.h\"", "host/virtual", ""},
        {"tests/support/session.cpp", "\"shell/program.h\"", "shell", ""},
        {"tests/support/session.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal",
         "tests/support may include only the layers, host/view, host/virtual and its own headers"},
        {"tests/e2e/screen_e2e_test.cpp", "\"host/terminal/terminal_screen.h\"", "host/terminal", ""},
        {"tests/e2e/screen_e2e_test.cpp", "\"view/picture_golden.h\"", "tests/view",
         "a test of the whole program may include only headers under src/, tests/support and its own"},
    };
    for (const Case& c : cases) {
        plant(c.file, "// planted\n#include " + std::string(c.include) + "\n");
        // Stays empty for an allowed include, so the comparison below also catches a finding too
        // many.
        std::vector<std::string> expected;
        if (!c.rule.empty())
            expected.push_back(std::string(c.file) + ":2: includes " + c.include + " (" + c.header_place +
                               "), but " + c.rule);
        EXPECT_EQ(layers::broken_rules(root_), expected) << c.file << " includes " << c.include;
        // The file must go before the next case, or its finding would show up there as well.
        // Folders left empty do no harm, since the checker lists just regular files.
        fs::remove(root_ / c.file);
    }
}

// The three folders miss a rule in different ways: src/sound is neither a layer nor a host,
// tests/menu has no src/host/menu to stand for, and a file directly in src/host belongs to no
// host.
TEST_F(PlantedTree, AFolderWithoutARuleIsNamed) {
    for (const std::string folder : {"src/sound", "tests/menu", "src/host"}) {
        // The text has no include, which shows that the folder alone is enough for a finding. The
        // message has no line number for the same reason.
        plant(folder + "/table.cpp", "int x;\n");
        EXPECT_EQ(layers::broken_rules(root_),
                  std::vector<std::string>{folder + "/table.cpp: no layer rule for the folder " + folder +
                                           " (the rules are in tests/layers/include_rules.h)"});
        fs::remove(root_ / folder / "table.cpp");
    }
}

TEST_F(PlantedTree, EveryBrokenIncludeOfAFileIsNamedInOrder) {
    plant("src/host/view/cell_view.cpp",
          "#include \"host/view/palette.h\"\n#include \"shell/program.h\"\n\n  #  include "
          "<host/web/web_keys.h>\n");
    EXPECT_EQ(
        layers::broken_rules(root_),
        (std::vector<std::string>{
            "src/host/view/cell_view.cpp:2: includes \"shell/program.h\" (shell), but " + kViewRule,
            "src/host/view/cell_view.cpp:4: includes <host/web/web_keys.h> (host/web), but " + kViewRule}));
}

}   // namespace
