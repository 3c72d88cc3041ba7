/*
 * Looks up the libasound calls by name at run time and gathers them in one table of function
 * pointers, which is handed out only when the whole set was found.
 */
#include "host/terminal/sound/alsa_library.h"

#include <optional>

#include "host/posix/optional_library.h"

namespace host::terminal {

namespace {

std::optional<AlsaLibrary> load() {
    posix::OptionalLibrary library("libasound.so.2");
    AlsaLibrary alsa{};
    library.bind("snd_lib_error_set_handler", alsa.set_error_handler);
    library.bind("snd_pcm_open", alsa.open);
    library.bind("snd_pcm_nonblock", alsa.nonblock);
    library.bind("snd_pcm_set_params", alsa.set_params);
    library.bind("snd_pcm_prepare", alsa.prepare);
    library.bind("snd_pcm_writei", alsa.write);
    library.bind("snd_pcm_recover", alsa.recover);
    library.bind("snd_pcm_drain", alsa.drain);
    library.bind("snd_pcm_close", alsa.close);
    if (!library.complete()) return std::nullopt;
    return alsa;
}

}   // namespace

const AlsaLibrary* alsa_library() {
    // Initialised once even if several threads call at the same time; a failed load is kept as
    // well, so a missing library is not tried again.
    static const std::optional<AlsaLibrary> alsa = load();
    return alsa ? &*alsa : nullptr;
}

}   // namespace host::terminal
