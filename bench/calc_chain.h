#pragma once
// The interface of a calculation module built as a shared module of its own, once with each Real:
// one run of a calculation on the virtual machine, from the lines typed to every single its state
// stored. The differential loads both builds into one process and compares them run by run.

#include <string>
#include <vector>

namespace bench {

struct ChainRun {
    std::vector<float> stored;   // every single of the calculation's state, in a fixed order
    int error_code = 0;          // the run error that ended the run, or 0
    int error_location = 0;
    bool ran_out = false;   // the calculation asked again and the typed lines had run out
};

// calculation: the menu option, as the menu's table numbers it. False, and nothing run, for an option
// that is no calculation.
using RunChain = bool (*)(int calculation, const std::vector<std::string>& lines, ChainRun& run);
inline constexpr const char* kRunChainSymbol = "orvanto_run_chain";

}   // namespace bench
