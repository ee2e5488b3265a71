/*
 * Paints a windowless control through its parent's device context, skipping it when it is hidden
 * or outside the damage.
 */
#include "TGraphicControl.h"

#include "lent_canvas.h"
#include "platform/ui/paint_context.h"

namespace vcl {

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::paint_on(HDC dc, ui::Point parent_origin, const ui::Rect& damage) {
    const ui::Rect bounds = ui::Rect::from(BoundsRect());
    const ui::Rect clip = bounds.intersected(damage);
    if (!Visible() || clip.is_empty())
        return;
    // The clip moves into the control's own coordinates: for a control at (10, 20), a clip
    // starting at (15, 25) starts at (5, 5).
    const ui::PaintContext context(dc, parent_origin + bounds.origin(),
                                   clip.translated(-bounds.origin()));
    const LentCanvas lent(m_canvas, dc, *this);
    Paint();
}

} // namespace vcl
