#pragma once
// A blank video memory in graphics mode, for the tests of what a back end makes of its pixels.

#include "machine/video_memory.h"

namespace testing_support {

inline machine::VideoMemory graphics_screen() {
    machine::VideoMemory video;
    video.set_mode(machine::ScreenMode::Graphics);
    return video;
}

}   // namespace testing_support
