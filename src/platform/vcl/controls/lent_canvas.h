#pragma once

// A canvas lent a paint context for one Paint call: it takes the control's font and a brush
// of its colour, draws on the context without owning it, and lets go of it however Paint
// ends. Only the class library's own files include this.

#include "TControl.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

class LentCanvas {
public:
    LentCanvas(TCanvas& canvas, HDC dc, const TControl& control) : m_canvas(canvas) {
        m_canvas.Font().Assign(control.Font());
        m_canvas.Brush().set_Color(control.Color());
        m_canvas.set_Handle(dc);
    }
    ~LentCanvas() { m_canvas.set_Handle(nullptr); }
    LentCanvas(const LentCanvas&) = delete;
    LentCanvas& operator=(const LentCanvas&) = delete;

private:
    TCanvas& m_canvas;
};

} // namespace vcl
