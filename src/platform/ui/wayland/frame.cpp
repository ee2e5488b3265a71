/*
 * Builds a window's frame from an outline, which is the window surface itself, a title bar
 * subsurface and a margin below them, and turns pointer input on these into actions. Setters only
 * note what changed: m_stale asks for the bar to be redrawn, a cleared m_placed for the surfaces
 * to be laid out again. update() does that work, the window surface is then committed, and
 * window_committed() drops what the commit replaced. pointer_at() must come before
 * pointer_button(), which works from the part and position it stored and returns an action for the
 * caller to carry out.
 */
#include "frame.h"

#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/system_colours.h"
#include "title_bar_painter.h"

#include <cstring>
#include <linux/input-event-codes.h>
#include <utility>

namespace ui::wayland {
namespace {

using gdi::Point;
using gdi::Rect;

// A second press on the caption this soon after the first is a double click.
constexpr std::uint32_t double_click_ms = 500;
// The title's characters are 12 units high: 9 points at 96 dots per inch.
constexpr int title_font_height = 12;

gdi::OwnedObject title_font(int scale) {
    LOGFONT font{};
    // A negative height sets the size of the characters rather than of the whole line cell; at
    // scale 2 it is -24.
    font.lfHeight = -title_font_height * scale;
    font.lfWeight = FW_NORMAL;
    // The structure starts zeroed and the last byte is never written, so the name stays
    // terminated.
    std::strncpy(font.lfFaceName, "DejaVu Sans", sizeof font.lfFaceName - 1);
    return gdi::OwnedObject(CreateFontIndirect(&font));
}

FrameAction action(FrameAction::Kind kind, FramePart part = FramePart::None, Point at = {}) {
    return {kind, part, at};
}

// A COLORREF holds red in its lowest byte, the pixel in its third: 0x00336699 becomes 0xFF996633.
std::uint32_t opaque(COLORREF colour) {
    return 0xFF000000u | std::uint32_t(GetRValue(colour)) << 16 |
           std::uint32_t(GetGValue(colour)) << 8 | GetBValue(colour);
}

} // namespace

std::unique_ptr<Frame> Frame::make(const Globals& globals, int scale, bool sizeable) {
    std::unique_ptr<Frame> frame(new Frame(globals, scale));
    frame->m_shape.sizeable = sizeable;
    frame->m_font = title_font(scale); // without one the bar shows no title
    frame->m_outline = SolidSurface::make(globals, opaque(GetSysColor(COLOR_WINDOWFRAME)));
    if (!frame->m_outline)
        return nullptr;
    wl_surface* window = frame->m_outline->surface();
    frame->m_title_surface.reset(wl_compositor_create_surface(globals.compositor()));
    if (!frame->m_title_surface)
        return nullptr;
    frame->m_title_subsurface.reset(wl_subcompositor_get_subsurface(
        globals.subcompositor(), frame->m_title_surface.get(), window));
    // Colour 0 has no alpha, so the margin is invisible.
    frame->m_margin = SolidSurface::make(globals, 0, window);
    if (!frame->m_title_subsurface || !frame->m_margin)
        return nullptr;
    wl_surface_set_buffer_scale(frame->m_title_surface.get(), scale);
    frame->m_margin->place_below(window);
    return frame;
}

// The subsurfaces go before the outline, whose surface is their parent.
Frame::~Frame() {
    m_margin.reset();
    m_title_subsurface.reset();
    m_title_surface.reset();
    m_outline.reset();
}

bool Frame::owns(const wl_surface* surface) const {
    return surface && (surface == m_title_surface.get() || surface == m_outline->surface() ||
                       surface == m_margin->surface());
}

void Frame::set_title(std::string title) {
    if (title == m_title)
        return;
    m_title = std::move(title);
    m_stale = true;
}

void Frame::set_active(bool active) {
    if (std::exchange(m_active, active) != active)
        m_stale = true;
}

// Being maximised changes the shape as well as the look, so the surfaces are laid out again too.
void Frame::set_maximised(bool maximised) {
    if (std::exchange(m_shape.maximised, maximised) != maximised) {
        m_stale = true;
        m_placed = false;
    }
}

void Frame::set_hovered(FramePart part) {
    if (std::exchange(m_hovered, part) != part)
        m_stale = true;
}

// A failure leaves the flags as they were, so the next call tries the same work again.
bool Frame::update(gdi::Size content) {
    if (content != m_shape.content) {
        m_shape.content = content;
        m_placed = false;
        m_stale = true;
    }
    if (!m_placed) {
        // On the window surface, whose origin is the window's top-left corner.
        const Rect window = window_rect(m_shape);
        // Moves the shape's coordinates to the window surface's: with a window origin of (-1, -25)
        // the offset is (1, 25), and the shape's (0, 0) lands there.
        const Point offset = -window.origin();
        const Rect bar = title_bar_rect(m_shape).translated(offset);
        wl_subsurface_set_position(m_title_subsurface.get(), bar.x, bar.y);
        // Where the input area reaches no further than the window there is nothing for a margin to
        // cover, so it is placed empty.
        const Rect margin =
            input_rect(m_shape) == window ? Rect{} : input_rect(m_shape).translated(offset);
        if (!m_outline->place(window.translated(offset), m_scale) ||
            !m_margin->place(margin, m_scale))
            return false;
        wl_surface_commit(m_margin->surface());
        m_placed = true;
    }
    if (m_stale && !draw_title_bar())
        return false;
    m_stale = false;
    return true;
}

void Frame::window_committed() {
    // Until the window's commit the compositor may still show the bar's previous buffer, so a
    // replaced pair is kept up to here.
    m_retired_title.reset();
    m_outline->window_committed();
    m_margin->window_committed();
}

void Frame::unmap() {
    m_outline->hide();
    // Makes the next update() place every surface again, the hidden outline included.
    m_placed = false;
}

bool Frame::draw_title_bar() {
    // Buffers are in device pixels: content 300 units wide at scale 2 needs 600.
    const gdi::Size pixels{m_shape.content.width * m_scale, title_bar_height * m_scale};
    if (!m_title_buffers || m_title_buffers->size() != pixels) {
        auto buffers = BufferPair::make(m_globals.shm(), pixels);
        if (!buffers)
            return false;
        m_retired_title = std::exchange(m_title_buffers, std::move(buffers));
    }
    if (!m_title_buffers)
        return false;
    gdi::PixelView view;
    wl_buffer* buffer = m_title_buffers->free_buffer(view);
    // The compositor holds both buffers; the bar stays stale and a later update() draws it.
    if (!buffer)
        return false;
    const gdi::OwnedDC dc(CreateCompatibleDC(nullptr));
    // The bitmap lies over the buffer's own memory, so painting needs no copy afterwards.
    const gdi::OwnedObject bitmap(gdi::bitmap_over(view));
    if (!dc || !bitmap)
        return false;
    const HGDIOBJ previous = SelectObject(dc.get(), bitmap.get());
    if (!previous)
        return false;
    paint_title_bar(dc.get(), static_cast<HFONT>(m_font.get()), m_scale,
                    {m_shape, m_title, m_active, m_hovered, m_pressed});
    // The bitmap is destroyed before the device context, and GDI does not delete one that is still
    // selected.
    SelectObject(dc.get(), previous);

    wl_surface* surface = m_title_surface.get();
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
    // A subsurface is synchronised unless told otherwise, so the new bar appears with the window's
    // next commit, together with any new size.
    wl_surface_commit(surface);
    m_title_buffers->committed(buffer);
    return true;
}

// Turns a position on one surface into the shape's coordinates: with a margin origin of (-10,
// -30), (4.7, 6.2) becomes (-6, -24). Any surface other than the outline or margin is taken for
// the title bar, so owns() should be asked first.
FramePart Frame::pointer_at(const wl_surface* surface, double x, double y) {
    Point origin = title_bar_rect(m_shape).origin();
    if (surface == m_outline->surface())
        origin = window_rect(m_shape).origin();
    else if (surface == m_margin->surface())
        origin = input_rect(m_shape).origin();
    m_pointer = origin + Point{int(x), int(y)};
    const FramePart part = frame_part_at(m_shape, m_pointer);
    set_hovered(part);
    return part;
}

// The press is forgotten too, so letting go outside the frame triggers nothing.
void Frame::pointer_left() {
    set_hovered(FramePart::None);
    if (std::exchange(m_pressed, FramePart::None) != FramePart::None)
        m_stale = true;
}

FrameAction Frame::pointer_button(int button, bool pressed, std::uint32_t time) {
    return pressed ? press(button, time) : release();
}

// A button acts when released over where it was pressed.
FrameAction Frame::release() {
    const FramePart was = std::exchange(m_pressed, FramePart::None);
    if (was == FramePart::None)
        return {};
    // Redrawn even when the pointer has slid off the button, since the bar must stop showing it
    // pressed.
    m_stale = true;
    if (was != m_hovered)
        return {};
    switch (was) {
    case FramePart::Close:
        return action(FrameAction::Kind::Close);
    case FramePart::Maximise:
        return action(FrameAction::Kind::ToggleMaximised);
    case FramePart::Minimise:
        return action(FrameAction::Kind::Minimise);
    default:
        return {};
    }
}

FrameAction Frame::press(int button, std::uint32_t time) {
    const FramePart part = m_hovered;
    // The menu's position is given from the window's top-left corner.
    if (button == BTN_RIGHT && part == FramePart::Caption)
        return action(FrameAction::Kind::WindowMenu, part,
                      m_pointer - window_rect(m_shape).origin());
    if (button != BTN_LEFT || part == FramePart::None)
        return {};
    // Resizing and moving start on the press and leave m_pressed alone, so the release that
    // follows does nothing.
    if (is_edge(part))
        return action(FrameAction::Kind::Resize, part);
    if (part != FramePart::Caption) {
        m_pressed = part;
        m_stale = true;
        return {};
    }
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x10 is 272 ms, still a
    // double click.
    const bool is_double = m_has_caption_press && time - m_last_caption_press <= double_click_ms;
    // A double click uses up both presses, so a quick third one starts afresh instead of toggling
    // back.
    m_has_caption_press = !is_double;
    m_last_caption_press = time;
    // On a window that cannot be sized, a double click falls through to a move.
    if (is_double && m_shape.sizeable)
        return action(FrameAction::Kind::ToggleMaximised);
    return action(FrameAction::Kind::Move);
}

} // namespace ui::wayland
