/*
 * One failed lookup marks the library incomplete for good, and complete then closes it; addresses
 * bound before that point into an unloaded library and must not be called.
 */
#include "host/posix/optional_library.h"

#include <dlfcn.h>

namespace host::posix {

OptionalLibrary::OptionalLibrary(const char* file)
    : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)), complete_(handle_ != nullptr) {}

void* OptionalLibrary::find(const char* name) {
    void* const address = handle_ != nullptr ? dlsym(handle_, name) : nullptr;
    if (address == nullptr) complete_ = false;
    return address;
}

bool OptionalLibrary::complete() {
    if (!complete_ && handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
    return complete_;
}

}   // namespace host::posix
