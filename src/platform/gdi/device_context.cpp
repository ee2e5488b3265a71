/*
 * Creates, configures and deletes memory device contexts. Calls look their handle up in the handle
 * table, then read or change the last entry of that context's state stack; SaveDC pushes a copy of
 * it and RestoreDC pops back to an earlier one. Each entry on the stack has its own holds on its
 * bitmap, brush and font, so a push is followed by hold() and a pop preceded by let_go(). Drawing
 * calls come in through source_of() or target_of(), which gather pixels, clip, origin and state
 * into one Target.
 */
#include "device_context.h"

#include "bitmap.h"
#include "fault.h"

#include <cassert>

namespace gdi::detail {
namespace {

// Holds are counted per state, not per context: a brush current at two saved depths is retained
// twice and needs let_go() for both.
void hold(const DeviceContext::State& state) {
    HandleTable& table = HandleTable::instance();
    table.retain(state.bitmap);
    table.retain(state.brush);
    table.retain(state.font);
}

void let_go(const DeviceContext::State& state) {
    HandleTable& table = HandleTable::instance();
    table.release(state.bitmap);
    table.release(state.brush);
    table.release(state.font);
}

// A bitmap can be selected into `context` unless another context holds it; a context's
// default bitmap belongs to its context alone.
bool can_select(HDC context, HBITMAP handle, const Bitmap& bitmap) {
    // SelectObject sets m_context but does not clear it when the bitmap is replaced, so it may
    // name a context that no longer uses the bitmap. It is therefore consulted only for a bitmap
    // that is selected or owned by a context.
    const HandleTable& table = HandleTable::instance();
    if (table.ownership(handle) == Ownership::Context || table.is_selected(handle))
        return bitmap.m_context == context;
    return true;
}

} // namespace

Bitmap& DeviceContext::bitmap() const {
    Bitmap* bitmap = find<Bitmap>(state().bitmap);
    assert(bitmap); // held by the state, so it cannot have been deleted
    return *bitmap;
}

const PixelView& DeviceContext::pixels() const {
    return bitmap().pixels();
}

// The stored clip may reach beyond the bitmap, as the initial one does. Cutting it to the bitmap
// on each read means that selecting a bitmap of another size needs no change to the clip.
Box DeviceContext::device_clip() const {
    const PixelView& view = pixels();
    return state().clip.intersected(Box{0, 0, view.width, view.height});
}

std::optional<Target> source_of(HDC handle) {
    const DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return std::nullopt;
    // The Target points into the state stack, so it must not outlive a SaveDC, which may
    // reallocate the stack, or a RestoreDC, which may pop the entry.
    const DeviceContext::State& state = context->state();
    return Target{context->pixels(), context->device_clip(), state.origin.x, state.origin.y, &state,
                  &context->bitmap()};
}

std::optional<Target> target_of(HDC handle) {
    std::optional<Target> target = source_of(handle);
    // source_of() took the view meant for reading; it is replaced here so that callers write
    // through the one prepared for writing.
    if (target)
        target->pixels = target->bitmap->pixels_to_write();
    return target;
}

} // namespace gdi::detail

using namespace gdi::detail;

HDC CreateCompatibleDC(HDC compatible) {
    // Null is accepted, but any other handle must be a live context. Nothing is copied from it:
    // the new context starts with the default bitmap and stock objects either way.
    if (compatible && !find<DeviceContext>(compatible))
        return nullptr;
    if (allocation_fails(gdi::Resource::DeviceContext))
        return nullptr;
    HandleTable& table = HandleTable::instance();
    std::unique_ptr<Bitmap> default_bitmap = Bitmap::create_default();
    if (!default_bitmap)
        return nullptr;
    // Kept because the move below empties the unique_ptr, while m_context can be set only once the
    // context has a handle.
    Bitmap* bitmap = default_bitmap.get();
    const HBITMAP bitmap_handle =
        table.add(Bitmap::kind, std::move(default_bitmap), Ownership::Context);
    if (!bitmap_handle)
        return nullptr;
    // The table now has the bitmap, so each failure from here on must remove it by its handle.
    const HDC handle = as_hdc(make_object<DeviceContext>(Ownership::Caller));
    if (!handle) {
        table.remove(bitmap_handle);
        return nullptr;
    }
    DeviceContext& context = *find<DeviceContext>(handle);
    bitmap->m_context = handle;
    context.m_default_bitmap = bitmap_handle;
    try {
        context.m_states.push_back({.bitmap = bitmap_handle,
                                    .brush = GetStockObject(WHITE_BRUSH),
                                    .font = GetStockObject(SYSTEM_FONT)});
    } catch (const std::bad_alloc&) {
        table.remove(handle);
        table.remove(bitmap_handle);
        return nullptr;
    }
    // Holds are taken only after the push has succeeded, so the failure path above has none to
    // give back.
    hold(context.state());
    return handle;
}

BOOL DeleteDC(HDC handle) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return FALSE;
    // Saved states have holds of their own, so every entry is released, not just the current one.
    for (const DeviceContext::State& state : context->m_states)
        let_go(state);
    HandleTable& table = HandleTable::instance();
    // This goes first because the default bitmap's handle is read from the context that the next
    // call removes.
    table.remove(context->m_default_bitmap);
    table.remove(handle);
    return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return nullptr;
    HandleTable& table = HandleTable::instance();
    DeviceContext::State& state = context->state();
    HGDIOBJ* slot = nullptr;
    // A handle the table does not know is treated as a device context, the one kind that cannot be
    // selected, and so fails in the same case.
    switch (table.kind_of(object).value_or(gdi::ObjectKind::DeviceContext)) {
    case gdi::ObjectKind::Bitmap: {
        Bitmap& bitmap = *table.find<Bitmap>(object);
        if (!can_select(handle, object, bitmap))
            return nullptr;
        bitmap.m_context = handle;
        slot = &state.bitmap;
        break;
    }
    case gdi::ObjectKind::Brush:
        slot = &state.brush;
        break;
    case gdi::ObjectKind::Font:
        slot = &state.font;
        break;
    case gdi::ObjectKind::DeviceContext:
        return nullptr;
    }
    const HGDIOBJ previous = *slot;
    table.retain(object); // before the release: the object may be the one selected already
    table.release(previous);
    *slot = object;
    // The previous object has lost this state's hold, though a saved state may still have one.
    return previous;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
    const DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return nullptr;
    switch (kind) {
    case OBJ_BITMAP:
        return context->state().bitmap;
    case OBJ_BRUSH:
        return context->state().brush;
    case OBJ_FONT:
        return context->state().font;
    default:
        return nullptr;
    }
}

int SaveDC(HDC handle) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return 0;
    try {
        context->m_states.push_back(context->state());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // The push comes first: if it throws, the hold counts are unchanged.
    hold(context->state());
    // The first save grows the stack from one entry to two and returns 1, so 0 can only mean
    // failure.
    return int(context->m_states.size() - 1);
}

BOOL RestoreDC(HDC handle, int depth) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return FALSE;
    const std::int64_t saved = std::int64_t(context->m_states.size()) - 1;
    // A negative depth counts back from the latest save. With three saves, -1 gives 3 + -1 + 1 = 3
    // and -3 gives 1, while 0 stays 0 and is refused. The sum is in 64 bits, so the lowest int
    // cannot overflow it.
    const std::int64_t target = depth < 0 ? saved + depth + 1 : depth;
    if (target < 1 || target > saved)
        return FALSE;
    // The state saved at depth `target` is entry target - 1; it becomes the current one.
    while (std::int64_t(context->m_states.size()) > target) {
        // Released before the pop destroys the entry. As target is at least 1, the loop leaves at
        // least one state to be current.
        let_go(context->m_states.back());
        context->m_states.pop_back();
    }
    return TRUE;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, POINT* previous) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return FALSE;
    if (previous)
        *previous = context->state().origin;
    // The clip is stored in device coordinates, so moving the origin leaves it where it is on the
    // bitmap.
    context->state().origin = {x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC handle, POINT* origin) {
    const DeviceContext* context = find<DeviceContext>(handle);
    if (!context || !origin)
        return FALSE;
    *origin = context->state().origin;
    return TRUE;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return 0;
    DeviceContext::State& state = context->state();
    // The rectangle is logical and the clip is not: with the origin at x = 10, left 0 and right 5
    // clip to device pixels 10 to 15. RestoreDC can bring back a wider clip saved earlier.
    state.clip = state.clip.intersected(
        Box{left, top, right, bottom}.translated(state.origin.x, state.origin.y));
    return 1;
}

int GetClipBox(HDC handle, RECT* box) {
    const DeviceContext* context = find<DeviceContext>(handle);
    if (!context || !box)
        return ERROR;
    // Subtracting the origin returns to logical coordinates: an unclipped 100 by 50 bitmap with
    // origin (10, 20) gives (-10, -20, 90, 30).
    const POINT origin = context->state().origin;
    const Box clip = context->device_clip();
    if (clip.empty()) {
        *box = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    *box = clip.translated(-origin.x, -origin.y).to_rect();
    return SIMPLEREGION;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return CLR_INVALID;
    const COLORREF previous = context->state().bk_colour;
    // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, which callers
    // get on failure.
    context->state().bk_colour = colour & 0x00FFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC handle) {
    const DeviceContext* context = find<DeviceContext>(handle);
    return context ? context->state().bk_colour : CLR_INVALID;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DeviceContext* context = find<DeviceContext>(handle);
    if (!context)
        return CLR_INVALID;
    const COLORREF previous = context->state().text_colour;
    // Transfers from a 1-bit source to a colour destination use this colour for 0 bits and the
    // background colour for 1 bits.
    context->state().text_colour = colour & 0x00FFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC handle) {
    const DeviceContext* context = find<DeviceContext>(handle);
    return context ? context->state().text_colour : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
    DeviceContext* context = find<DeviceContext>(handle);
    // Neither mode is 0, so a return of 0 is distinct from any previous mode.
    if (!context || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = context->state().bk_mode;
    context->state().bk_mode = mode;
    return previous;
}

int GetBkMode(HDC handle) {
    const DeviceContext* context = find<DeviceContext>(handle);
    return context ? context->state().bk_mode : 0;
}
