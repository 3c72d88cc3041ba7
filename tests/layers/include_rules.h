#pragma once
// The layers of the source tree and which headers each may include, decided from folder names
// alone, so that a file moved or added keeps the rule of the folder it lands in:
//   src/machine <- src/console <- src/calc <- src/shell: a layer includes its own and lower layers;
//   src/host/view: machine and host/view only;
//   src/host/shared (what any host may share, in standard C++): machine, host/view and itself;
//   src/host/posix (what any POSIX host may share): machine, host/view, host/shared and itself;
//   src/host/NAME (every other folder under src/host is a host, its sub-folders included): machine,
//     host/view, host/shared and itself, and host/posix for a host that runs on POSIX (terminal);
//     never another host;
//   src/*.cpp (the entry points of the editions): anything under src/;
//   tests/machine, tests/console, tests/calc, tests/shell, tests/view and tests/NAME for a host:
//     what the tested layer may include, the tested layer itself, tests/support, and the menu's
//     table (shell/calculations.h), from which every test takes the exit option and the number
//     of calculations;
//   tests/support: the layers, host/view, host/virtual and itself;
//   tests/e2e and tests/fuzz, which drive the whole program: anything under src/ and tests/support;
//   tests/layers, this checker: nothing of the project.
// A test folder may always include its own headers. An include that names its header by a macro
// is refused wherever it stands, since no rule could check it. An include counts when it names a file of
// src/ or tests/, found as the compiler finds it (beside the including file for a quoted name,
// then under src/ and tests/); anything else is a system or third-party header.

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// One include that breaks a rule, or one source file in a folder that has no rule:
// "FILE:LINE: includes HEADER (PLACE), but RULE", paths relative to the root of the tree.
std::vector<std::string> broken_rules(const std::filesystem::path& root);

}   // namespace layers
