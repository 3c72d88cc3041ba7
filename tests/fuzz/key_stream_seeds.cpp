// Writes the key-stream seeds that follow from the menu's table into the folder it is given: the
// way out through the exit option, "n" and the farewell. The seeds that choose a calculation are
// files in tests/fuzz/corpus/key_stream.

#include <cstdio>
#include <fstream>
#include <string>

#include "shell/calculations.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: key_stream_seeds FOLDER\n");
        return 2;
    }
    const std::string farewell = std::to_string(shell::kExitOption) + "\rn\r";
    std::ofstream out(std::string(argv[1]) + "/farewell", std::ios::binary);
    out << farewell;
    out.close();
    if (!out) {
        std::fprintf(stderr, "key_stream_seeds: cannot write %s/farewell\n", argv[1]);
        return 1;
    }
    return 0;
}
