#pragma once
// A shared library that the program opens when it first needs it rather than at start-up: the sound
// and printing libraries, whose loading would delay the first frame and whose pages would stay
// resident on the many runs that never use them. The caller binds the calls it makes, then asks
// whether the library gave them all; a library that is missing or lacks a call is closed again,
// and one that gave them all stays loaded for the rest of the run.

namespace host::posix {

class OptionalLibrary {
public:
    // Opens `file`, a name as the dynamic loader looks it up ("libasound.so.2").
    explicit OptionalLibrary(const char* file);

    // Points `call` at the function `name` of the library (nullptr when it has none).
    template <typename Function>
    void bind(const char* name, Function*& call) {
        call = reinterpret_cast<Function*>(find(name));
    }

    // True when the library opened and had every call bound; otherwise it is closed again.
    bool complete();

private:
    void* find(const char* name);

    void* handle_;
    bool complete_;
};

}   // namespace host::posix
