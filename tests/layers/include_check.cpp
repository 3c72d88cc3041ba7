// Checks the includes of the source tree given as the only argument against the layers' rules
// (include_rules.h): prints each broken rule on stderr and fails when there is one.

#include <cstdio>

#include "layers/include_rules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOURCE-TREE\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> broken = layers::broken_rules(argv[1]);
    for (const std::string& line : broken) std::fprintf(stderr, "%s\n", line.c_str());
    if (broken.empty()) return 0;
    std::fprintf(stderr, "%zu breaks of the layers' rules\n", broken.size());
    return 1;
}
