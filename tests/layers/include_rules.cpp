/*
 * Sorts the source files below src/ and tests/ by folder into places, looks up the rule of each
 * place and checks the files' includes against it. broken_rules drives the work: it reads a file
 * line by line, resolves each quoted or bracketed name to a file of the tree, turns that file into
 * a place too and compares it with the includer's rule. A name that resolves to nothing in the
 * tree is passed over. Findings come back as text, in order of path and line, and an empty list
 * means that no rule was broken.
 */
#include "layers/include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <string_view>

namespace layers {

namespace {

namespace fs = std::filesystem;

// Lowest first: each may include those before it and itself.
constexpr std::array<std::string_view, 4> kLayers = {"machine", "console", "calc", "shell"};

// The hosts that run on a POSIX system, and so may use host/posix.
constexpr std::array<std::string_view, 1> kPosixHosts = {"host/terminal"};

bool is_layer(std::string_view place) {
    return std::find(kLayers.begin(), kLayers.end(), place) != kLayers.end();
}

// The tests repeat this text and the macro rule's word for word in their expected messages, so a
// change of wording has to be made there too.
constexpr std::string_view kHostRule =
    "a host may include only machine, host/view, host/shared, its own headers and, if it runs on POSIX "
    "(host/terminal), host/posix; never another host";
constexpr std::string_view kMacroRule =
    "an include names its header in quotes or angle brackets, never by a macro, so that the layers' "
    "rules can see it";

struct Rule {
    std::vector<std::string> may_include;   // places
    bool any_of_src = false;                // and every header under src/
    std::string says;
    std::vector<std::string> may_include_headers = {};   // and these files, from the root
};

// The one place that knows the calculations: tests of any layer or host take the menu's exit
// option and the number of calculations from it.
constexpr std::string_view kMenuTable = "src/shell/calculations.h";

// The place of a file of the tree: its layer ("calc"), its host ("host/web"), "src" for an entry
// point, its test folder ("tests/view"), or else the folder that holds it.
std::string place_of(const fs::path& relative) {
    // For example, src/main.cpp gives "src", src/calc/table.h gives "calc" and
    // src/host/web/page/web_keys.cpp gives "host/web", the deeper folder dropped. A file directly
    // in src/host has three parts, passes none of the tests and falls through to "src/host", for
    // which there is no rule.
    std::vector<std::string> parts;
    for (const fs::path& part : relative) parts.push_back(part.string());
    if (parts.size() == 2 && parts[0] == "src") return "src";
    if (parts.size() >= 3 && parts[0] == "src" && parts[1] != "host") return parts[1];
    if (parts.size() >= 4 && parts[0] == "src") return "host/" + parts[2];
    if (parts.size() >= 3 && parts[0] == "tests") return "tests/" + parts[1];
    return relative.parent_path().generic_string();
}

std::optional<Rule> rule_for(const std::string& place, const fs::path& root) {
    if (is_layer(place)) {
        const auto layer = std::find(kLayers.begin(), kLayers.end(), place);
        // The range's end is exclusive, so layer + 1 takes in the layer itself: calc, at index 2,
        // gets machine, console and calc.
        return Rule{{kLayers.begin(), layer + 1},
                    false,
                    "a layer includes only its own and lower layers (machine <- console <- calc <- shell)"};
    }
    // This place, host/shared and host/posix must be matched before the general "host/" test
    // below, which would take them for hosts and let host/view include host/shared.
    if (place == "host/view")
        return Rule{{"machine", "host/view"}, false, "host/view may include only machine and host/view"};
    if (place == "host/shared")
        return Rule{
            {"machine", "host/view", "host/shared"},
            false,
            "host/shared may include only machine, host/view and host/shared, never host/posix or a host"};
    if (place == "host/posix")
        return Rule{
            {"machine", "host/view", "host/shared", "host/posix"},
            false,
            "host/posix may include only machine, host/view, host/shared and host/posix, never a host"};
    if (place.starts_with("host/")) {
        Rule rule{{"machine", "host/view", "host/shared", place}, false, std::string(kHostRule)};
        if (std::find(kPosixHosts.begin(), kPosixHosts.end(), place) != kPosixHosts.end())
            rule.may_include.emplace_back("host/posix");
        return rule;
    }
    // With an empty list, any_of_src alone decides, so a header under tests/ is refused.
    if (place == "src") return Rule{{}, true, "an entry point includes only headers under src/"};
    if (place == "tests/support")
        return Rule{{"machine", "console", "calc", "shell", "host/view", "host/virtual", place},
                    false,
                    "tests/support may include only the layers, host/view, host/virtual and its own headers"};
    if (place == "tests/e2e" || place == "tests/fuzz")
        return Rule{
            {"tests/support", place},
            true,
            "a test of the whole program may include only headers under src/, tests/support and its own"};
    if (place == "tests/layers")
        return Rule{{place}, false, "the include checker includes no header of the project but its own"};
    if (!place.starts_with("tests/")) return std::nullopt;

    // A test of a layer, of host/view or of a host stands where the tested code stands.
    const std::string tested = place.substr(std::string_view("tests/").size());
    // "tests/calc" leads to calc, "tests/view" to host/view. The folder check below leaves
    // tests/menu without a rule as long as there is no src/host/menu.
    const std::string tested_place = is_layer(tested) ? tested : "host/" + tested;
    if (!is_layer(tested) && !fs::is_directory(root / "src" / tested_place)) return std::nullopt;
    // tested_place is a layer or starts with "host/", and both get a rule above, so the call goes
    // one level deep and its result holds a value.
    std::optional<Rule> rule = rule_for(tested_place, root);
    rule->may_include.push_back("tests/support");
    rule->may_include.push_back(place);
    rule->may_include_headers.emplace_back(kMenuTable);
    rule->says = "a test of " + tested_place + " may include only what " + tested_place +
                 " may, tests/support, its own headers and the menu's table (shell/calculations.h)";
    return rule;
}

// The file of the tree that an include names, found as the compiler finds it, or nothing for a
// system or third-party header.
std::optional<fs::path> header_file(const fs::path& root, const fs::path& includer, bool quoted,
                                    const std::string& name) {
    std::vector<fs::path> candidates;
    if (quoted) candidates.push_back(includer.parent_path() / name);
    candidates.push_back(fs::path("src") / name);
    candidates.push_back(fs::path("tests") / name);
    // The first match wins, so a header beside the includer hides a namesake under src/ or tests/.
    // Normalising turns src/console/../calc/table.h into src/calc/table.h, from which place_of
    // reads the right layer.
    for (const fs::path& candidate : candidates) {
        const fs::path normal = candidate.lexically_normal();
        // Enough "../" steps climb out of the root, where no place applies.
        if (*normal.begin() == "..") continue;
        if (fs::is_regular_file(root / normal)) return normal;
    }
    return std::nullopt;
}

bool is_source(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc";
}

// The sources under src/ and tests/, relative to the root, in order.
std::vector<fs::path> sources(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* top : {"src", "tests"}) {
        if (!fs::is_directory(root / top)) continue;
        for (auto it = fs::recursive_directory_iterator(root / top); it != fs::recursive_directory_iterator();
             ++it) {
            // This has to come before ++it, which would otherwise step into the folder.
            if (it->is_directory() && it->path().filename() == "node_modules") it.disable_recursion_pending();
            if (it->is_regular_file() && is_source(it->path()))
                files.push_back(fs::relative(it->path(), root));
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}   // namespace

std::vector<std::string> broken_rules(const fs::path& root) {
    // Group 1 is the opening mark, group 2 the name. The anchor at the line's start keeps out an
    // include inside a string literal whose quote comes first, such as the tests' planted texts.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    static const std::regex kMacroInclude(R"(^\s*#\s*include\s+([A-Za-z_]\w*))");
    std::vector<std::string> broken;
    for (const fs::path& file : sources(root)) {
        const std::string place = place_of(file);
        const std::optional<Rule> rule = rule_for(place, root);
        if (!rule) {
            broken.push_back(file.generic_string() + ": no layer rule for the folder " +
                             file.parent_path().generic_string() +
                             " (the rules are in tests/layers/include_rules.h)");
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch include;
            if (std::regex_search(line, include, kMacroInclude)) {
                broken.push_back(file.generic_string() + ":" + std::to_string(number) + ": includes " +
                                 include[1].str() + " (a macro), but " + std::string(kMacroRule));
                continue;
            }
            if (!std::regex_search(line, include, kInclude)) continue;
            const bool quoted = include[1] == "\"";
            const std::optional<fs::path> header = header_file(root, file, quoted, include[2]);
            if (!header) continue;
            const std::string header_place = place_of(*header);
            const auto& headers = rule->may_include_headers;
            // One of three grounds is enough. A test in tests/console may include
            // shell/calculations.h by the last one, although its place, shell, is not in the list.
            // generic_string gives forward slashes on every platform, as kMenuTable is written.
            const bool allowed =
                (rule->any_of_src && *header->begin() == "src") ||
                std::find(rule->may_include.begin(), rule->may_include.end(), header_place) !=
                    rule->may_include.end() ||
                std::find(headers.begin(), headers.end(), header->generic_string()) != headers.end();
            if (allowed) continue;
            std::string spelled(1, quoted ? '"' : '<');
            spelled += include[2].str();
            spelled += quoted ? '"' : '>';
            broken.push_back(file.generic_string() + ":" + std::to_string(number) + ": includes " + spelled +
                             " (" + header_place + "), but " + rule->says);
        }
    }
    return broken;
}

}   // namespace layers
