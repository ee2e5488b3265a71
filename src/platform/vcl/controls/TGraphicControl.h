#pragma once

// A control without a window of its own: its parent window paints it, in the order the
// controls were placed on it, so a later control shows over an earlier one. The parent fills
// with its own colour only the damage no opaque control covers (is_opaque), so a control that
// is not opaque is painted over the parent's background and one that is paints every pixel.
//
// Inside Paint, Canvas draws on the parent's paint context, translated so that (0, 0) is the
// control's top-left corner and clipped to the control's rectangle and the damage. It carries
// the control's font and a solid brush of the control's colour; the canvas does not own the
// context and lets go of it when Paint returns.

#include "TControl.h"
#include "platform/ui/forward.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    // Called by the parent for a damage rectangle in its client coordinates, on a context
    // whose origin is at the parent's (0, 0), `parent_origin` in device coordinates.
    void paint_on(HDC, ui::Point parent_origin, const ui::Rect& damage);

protected:
    [[nodiscard]] TCanvas& Canvas() { return m_canvas; }
    virtual void Paint() {}

private:
    TCanvas m_canvas;
};

} // namespace vcl
