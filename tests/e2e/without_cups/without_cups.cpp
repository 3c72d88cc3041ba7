// Loaded before the program, this makes the system one without the print spooler's library:
// opening it fails as it would were the library not installed; every other library opens as usual.

#include <dlfcn.h>

#include <cstring>

extern "C" void* dlopen(const char* file, int mode) noexcept {
    using Open = void* (*)(const char*, int);
    static const Open system_open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (file != nullptr && std::strcmp(file, "libcups.so.2") == 0) return nullptr;
    return system_open(file, mode);
}
