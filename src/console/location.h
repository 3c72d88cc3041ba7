#pragma once
// Where in the program a failure is detected, as the one number that its report shows. Each source
// file that can detect a failure declares its own block of location numbers next to its code, at
// namespace scope:
//
//     const console::LocationBase kLocationBase{6000};
//
// and a failure detected in that file is located at the base plus the source line. A file without
// a base (a test's own) is located at the bare line. This file knows no file by name.

#include <span>
#include <string_view>

namespace console {

// A place in the program's source. As a defaulted argument, Where::current() names the caller.
struct Where {
    const char* file = "";
    int line = 0;
    static constexpr Where current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

// A base owns this many location numbers, so a file that has one stays below this many lines.
inline constexpr int kLocationBlock = 1000;

// Declaring one gives the declaring file (the default argument names it) its base, a whole
// multiple of kLocationBlock.
class LocationBase {
public:
    explicit LocationBase(int base, const char* file = __builtin_FILE());
};

struct FileLocationBase {
    std::string_view file;   // as the compiler was given it
    int base;
};

// Every base the program declares, in no particular order.
std::span<const FileLocationBase> location_bases();

// The file's base plus the line.
int location_of(const Where& where);

}   // namespace console
