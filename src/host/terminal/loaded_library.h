#pragma once
// The calls of a shared library that the program opens when it first needs it rather than at
// start-up: the sound and printing libraries, whose loading would delay the first frame and whose
// pages would stay resident on the many runs that never print.

#include <dlfcn.h>

namespace host::terminal {

// Points `call` at the function `name` of `library` (a dlopen handle); false when it has none.
template <typename Function>
bool bind(void* library, const char* name, Function*& call) {
    call = reinterpret_cast<Function*>(dlsym(library, name));
    return call != nullptr;
}

}   // namespace host::terminal
