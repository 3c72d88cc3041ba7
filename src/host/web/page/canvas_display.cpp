/*
 * Separates presenting from drawing: present() only notes which video memory to show, and a later
 * draw() turns its current contents into pictures and row text for the page, unless that version
 * was already drawn.
 */
#include "host/web/page/canvas_display.h"

#include <optional>
#include <string>

#include "host/view/screen_image.h"
#include "host/view/screen_text.h"
#include "host/web/page/page_calls.h"

namespace host::web {

CanvasDisplay::CanvasDisplay() {
    page::tell_shape(view::ScreenImage::kWidth, view::ScreenImage::kHeight, machine::kRows);
}

void CanvasDisplay::present(const machine::VideoMemory& video) {
    // Keeps a pointer, not a copy, so the video memory must still exist at each later draw().
    presented_ = &video;
}

void CanvasDisplay::draw() {
    if (presented_ == nullptr || presented_->version() == shown_version_) return;
    const machine::VideoMemory& video = *presented_;
    shown_version_ = video.version();
    const view::ScreenImage on(video, true);
    std::optional<view::ScreenImage> off;
    if (view::blinks(video)) off.emplace(video, false);
    std::string rows = view::screen_text(video);
    rows.pop_back();   // the page splits the rows at each "\n"
    page::present(on.data(), off ? off->data() : nullptr, static_cast<int>(view::ScreenImage::kBytes),
                  rows.c_str());
}

}   // namespace host::web
