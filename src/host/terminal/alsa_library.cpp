/*
 * Loads libasound at run time and resolves its calls into one table, shared by every caller. The
 * outcome of the first attempt is kept, a failure included, so later calls never retry.
 */
#include "host/terminal/alsa_library.h"

#include <optional>

#include "host/terminal/loaded_library.h"

namespace host::terminal {

namespace {

std::optional<AlsaLibrary> load() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    AlsaLibrary alsa{};
    // The chain stops at the first name that fails to bind; a partly filled table is never
    // returned.
    const bool complete =
        bind(library, "snd_lib_error_set_handler", alsa.set_error_handler) &&
        bind(library, "snd_pcm_open", alsa.open) && bind(library, "snd_pcm_nonblock", alsa.nonblock) &&
        bind(library, "snd_pcm_set_params", alsa.set_params) &&
        bind(library, "snd_pcm_prepare", alsa.prepare) && bind(library, "snd_pcm_writei", alsa.write) &&
        bind(library, "snd_pcm_recover", alsa.recover) && bind(library, "snd_pcm_drain", alsa.drain) &&
        bind(library, "snd_pcm_close", alsa.close);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    // The handle stays open on success, since the table's pointers lead into the library.
    return alsa;
}

}   // namespace

const AlsaLibrary* alsa_library() {
    static const std::optional<AlsaLibrary> alsa = load();
    return alsa ? &*alsa : nullptr;
}

}   // namespace host::terminal
