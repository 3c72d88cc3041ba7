// When the intro's images are due: the program runs on the virtual host up to the first menu
// prompt, and for each screen it presents that a pixel terminal draws as an image (graphics mode,
// lit pixels) and that differs from the image before, the clock's tick is printed, one a line, then
// the tick of the menu prompt. The terminal session benchmark compares the times its images arrive
// with these.

#include <cstdio>

#include "host/view/pixel_picture.h"
#include "host/virtual/virtual_host.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace {

bool has_lit_pixels(const machine::VideoMemory& video) {
    for (int y = 0; y < machine::kPixelHeight; ++y)
        for (int x = 0; x < machine::kPixelWidth; ++x)
            if (video.pixel(x, y)) return true;
    return false;
}

}   // namespace

int main() {
    host::virtual_::VirtualHost virtual_host;
    machine::Machine machine(virtual_host.host());
    shell::run_program(machine);

    host::view::PixelPicture::Bytes shown{};
    for (const host::virtual_::Frame& frame : virtual_host.frames()) {
        if (frame.video.mode() != machine::ScreenMode::Graphics || !has_lit_pixels(frame.video)) continue;
        const host::view::PixelPicture picture(frame.video);
        if (picture.bytes() == shown) continue;
        shown = picture.bytes();
        std::printf("image %.3f\n", static_cast<double>(frame.at.count) / machine::kUnitsPerTick);
    }
    std::printf("menu %.3f\n",
                static_cast<double>(virtual_host.frames().back().at.count) / machine::kUnitsPerTick);
    return 0;
}
