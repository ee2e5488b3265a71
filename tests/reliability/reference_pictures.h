#pragma once

// What the panes must hold, worked out pixel by pixel from the stored pictures A and Fond by
// the rules of the demonstration, without the program's raster operations. The stored
// pictures are taken from the description built into the test and read by a BMP reader of
// this file's own, so that a fault of the program's reader cannot hide behind the model.
//
// The window-text colour t is a parameter: with the standard black most of the formulas
// degenerate (A AND NOT t is A), and a test that wants them exercised sets another.

#include "platform/gdi/gdi.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace reliability {

inline constexpr int picture_side = 192;
inline constexpr std::uint32_t white_pixel = 0xFFFFFF;

// A pane's pixels, rows top first, 0x00RRGGBB. A 1-bit picture (the mask) holds only 0 and
// white_pixel; it shows its 1 bits in the background colour and its 0 bits in the text colour
// of whatever it is drawn on.
struct Picture {
    int width = 0;
    int height = 0;
    bool mono = false;
    std::vector<std::uint32_t> pixels;
    std::uint64_t hash = 0; // of size, format and pixels

    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// Pictures are compared and remembered by identity: equal contents are one shared object.
using PictureRef = std::shared_ptr<const Picture>;

[[nodiscard]] PictureRef intern(Picture);

// A and Fond from the description built into the test (the TFORM1 resource).
struct Sources {
    PictureRef a;
    PictureRef fond;
};
[[nodiscard]] const Sources& stored_sources();

// 0x00RRGGBB of a COLORREF, and back.
[[nodiscard]] std::uint32_t pixel_of(COLORREF);
[[nodiscard]] COLORREF colorref_of(std::uint32_t pixel);

// A picture as drawn onto colour: a 1-bit one takes white for its 1 bits and `text` for its 0
// bits (the brush and font colours every canvas here draws with); a colour one is itself.
[[nodiscard]] std::uint32_t shown_pixel(const Picture&, int x, int y, std::uint32_t text);

// The four steps, each from the panes it reads (nullptr: empty) to what its own pane then
// holds (nullptr: empty).
[[nodiscard]] PictureRef mask_of(const Picture& a);
[[nodiscard]] PictureRef cut_hole(const Picture& fond, const Picture* pane1, std::uint32_t text);
[[nodiscard]] PictureRef prepare_picture(const Picture& a, const Picture* pane1,
                                         std::uint32_t text);
[[nodiscard]] PictureRef fill_hole(const Picture* pane2, const Picture* pane3, std::uint32_t text);

} // namespace reliability
