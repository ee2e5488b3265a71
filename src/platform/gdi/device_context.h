#pragma once

// A memory device context: the bitmap it draws on and its drawing state, with a stack of
// saved states for SaveDC and RestoreDC. Each state holds its objects (the table counts the
// holds), so no object that a state refers to can be deleted under it.

#include "geometry.h"
#include "handle_table.h"
#include "pixel_view.h"

#include <cstdint>
#include <vector>

namespace gdi::detail {

class Bitmap;

class DeviceContext final : public Object {
public:
    static constexpr ObjectKind kind = ObjectKind::DeviceContext;

    struct State {
        HBITMAP bitmap = nullptr;
        HBRUSH brush = nullptr;
        HFONT font = nullptr;
        COLORREF text_colour = RGB(0, 0, 0);
        COLORREF bk_colour = RGB(255, 255, 255);
        int bk_mode = OPAQUE;
        Box clip = unclipped; // device coordinates
        POINT origin{0, 0};   // added to logical coordinates
    };

    [[nodiscard]] State& state() { return m_states.back(); }
    [[nodiscard]] const State& state() const { return m_states.back(); }
    [[nodiscard]] const PixelView& pixels() const; // of the selected bitmap, to read
    [[nodiscard]] Bitmap& bitmap() const;
    // The clip in device coordinates, inside the selected bitmap.
    [[nodiscard]] Box device_clip() const;

    // The last entry is the current state; the ones before it are the saved states, oldest
    // first, so the saved depth is size() - 1.
    std::vector<State> m_states;
    HBITMAP m_default_bitmap = nullptr;
};

// What a drawing call needs of its context, read once at its start.
struct Target {
    PixelView pixels;
    Box clip;              // device coordinates, inside pixels
    std::int64_t origin_x; // logical to device
    std::int64_t origin_y;
    const DeviceContext::State* state;
    Bitmap* bitmap; // the selected one, whose pixels these are
};

// The drawing target of a live context, its pixels ready to be written in place; nullopt for
// anything else.
[[nodiscard]] std::optional<Target> target_of(HDC);
// The same with the pixels only to read: a transfer's source, GetPixel, or a transfer that
// prepares its destination itself once it knows what it writes.
[[nodiscard]] std::optional<Target> source_of(HDC);

} // namespace gdi::detail
