#pragma once
// The sound library, loaded by the speaker's thread rather than at start-up, so that neither
// loading it nor reading its configuration delays the first frame. Only the calls the speaker
// makes are looked up; their types are the library's own declarations.

#include <alsa/asoundlib.h>

namespace host::terminal {

struct AlsaLibrary {
    decltype(&::snd_lib_error_set_handler) set_error_handler;
    decltype(&::snd_pcm_open) open;
    decltype(&::snd_pcm_nonblock) nonblock;
    decltype(&::snd_pcm_set_params) set_params;
    decltype(&::snd_pcm_prepare) prepare;
    decltype(&::snd_pcm_writei) write;
    decltype(&::snd_pcm_recover) recover;
    decltype(&::snd_pcm_drain) drain;
    decltype(&::snd_pcm_close) close;
};

// Loads the library on the first call and keeps it; nullptr when it is missing or lacks a call.
const AlsaLibrary* alsa_library();

}   // namespace host::terminal
