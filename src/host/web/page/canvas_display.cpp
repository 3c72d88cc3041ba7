#include "host/web/page/canvas_display.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "host/view/screen_image.h"
#include "host/view/screen_text.h"

namespace host::web {

namespace {

// clang-format off
// `off`: the picture of the blink phase "off", or null when the screen does not blink. `rows`: the
// rows' text, one a line.
EM_JS(void, page_present, (const std::uint8_t* on, const std::uint8_t* off, int size, const char* rows), {
    Module.page.screen.present(HEAPU8.subarray(on, on + size), off ? HEAPU8.subarray(off, off + size) : null,
                               UTF8ToString(rows).split("\n"));
});
// clang-format on

}   // namespace

void CanvasDisplay::present(const machine::VideoMemory& video) {
    if (video.version() == shown_version_) return;
    shown_version_ = video.version();
    const view::ScreenImage on(video, true);
    std::optional<view::ScreenImage> off;
    if (view::blinks(video)) off.emplace(video, false);
    std::string rows = view::screen_text(video);
    rows.pop_back();   // the page splits the rows at each "\n"
    page_present(on.data(), off ? off->data() : nullptr, static_cast<int>(view::ScreenImage::kBytes),
                 rows.c_str());
}

}   // namespace host::web
