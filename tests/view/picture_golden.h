#pragma once
// Golden pictures of the graphics screen in tests/golden/, as binary PBM (P4) files, white where a
// pixel is lit so that the file looks like the screen. When the file is missing or differs, the
// actual picture is written beside it as a `.new` file and the test fails, so that a new picture is
// looked at before it is trusted. ORVANTO_UPDATE_GOLDEN=1 rewrites it instead (support/golden.h).

#include <string>
#include <string_view>

#include "host/view/pixel_picture.h"

namespace testing_support {

std::string pbm_of(const host::view::PixelPicture& picture);

void expect_golden_picture(std::string_view name, const host::view::PixelPicture& picture);

}   // namespace testing_support
