#pragma once

// What the panes must hold, from the stored pictures A and Fond as the description built into
// the test carries them, read by the tests' own BMP reader so that a fault of the program's
// reader cannot hide behind the model. The pictures each step makes from them are the shared
// model's (tests/support/pane_model.h).

#include "platform/gdi/gdi.h"
#include "support/colorref.h"
#include "support/pane_model.h"

#include <cstdint>

namespace reliability {

using test_support::Image;
using test_support::PictureRef;
using test_support::Rgb;
using Picture = test_support::PanePicture;
using test_support::cut_hole;
using test_support::fill_hole;
using test_support::mask_of;
using test_support::prepare_picture;
using test_support::rgb_of;
using test_support::shown_pixel;

// A and Fond from the description built into the test (the TFORM1 resource).
struct Sources {
    PictureRef a;
    PictureRef fond;
};
[[nodiscard]] const Sources& stored_sources();

// 0x00RRGGBB, as the observed display keeps the screen's pixels.
[[nodiscard]] std::uint32_t pixel_of(COLORREF);
[[nodiscard]] std::uint32_t pixel_of(Rgb);

} // namespace reliability
