#include "console/location.h"

#include <vector>

namespace console {

namespace {

// Filled as the program's files are initialised, before anything can fail.
std::vector<FileLocationBase>& registered_bases() {
    static std::vector<FileLocationBase> bases;
    return bases;
}

}   // namespace

LocationBase::LocationBase(int base, const char* file) {
    registered_bases().push_back({file, base});
}

std::span<const FileLocationBase> location_bases() {
    return registered_bases();
}

int location_of(const Where& where) {
    const std::string_view file = where.file;
    for (const FileLocationBase& entry : registered_bases())
        if (entry.file == file) return entry.base + where.line;
    return where.line;
}

}   // namespace console
