/*
 * Paints a windowless control on its parent's context, with the origin moved to the control's
 * corner and drawing limited to the damaged part.
 */
#include "TGraphicControl.h"

#include "LentCanvas.h"
#include "platform/ui/paint_context.h"

#include <algorithm>

namespace vcl {

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::paint_on(HDC dc, const TRect& damage) {
    const TRect bounds = BoundsRect();
    const auto clip = ui::Rect::from_edges(
        std::max(bounds.left, damage.left), std::max(bounds.top, damage.top),
        std::min(bounds.right, damage.right), std::min(bounds.bottom, damage.bottom));
    if (!Visible() || clip.is_empty())
        return;
    POINT parent_origin{};
    GetViewportOrgEx(dc, &parent_origin);
    // The clip was worked out in the parent's coordinates and is wanted in the control's: with
    // bounds.left 10 and damage from 15, it starts at 5.
    const ui::PaintContext context(dc,
                                   {parent_origin.x + bounds.left, parent_origin.y + bounds.top},
                                   clip.translated({-bounds.left, -bounds.top}));
    const LentCanvas lent(m_canvas, dc, *this);
    Paint();
}

} // namespace vcl
