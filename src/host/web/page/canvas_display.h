#pragma once
// The display as the page's canvas and its text mirror. Each changed screen goes to the page as its
// picture (and, when it blinks, the picture of the other blink phase, which the page alternates
// with it) and as the text of its rows.

#include <cstdint>

#include "machine/host.h"

namespace host::web {

class CanvasDisplay final : public machine::Display {
public:
    void present(const machine::VideoMemory& video) override;

private:
    std::uint64_t shown_version_ = ~std::uint64_t{0};
};

}   // namespace host::web
