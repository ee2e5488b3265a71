#pragma once

// The colour and width of the lines and outlines a canvas draws. The graphics layer has no
// pens: the canvas draws lines itself, so a pen has no handle and no one to tell of changes.

#include "TColor.h"
#include "TObject.h"

namespace vcl {

class TPen : public TObject {
public:
    [[nodiscard]] TColor Color() const { return m_color; }
    void set_Color(TColor color) { m_color = color; }
    [[nodiscard]] int Width() const { return m_width; }
    void set_Width(int width) { m_width = width; }

private:
    TColor m_color = clBlack;
    int m_width = 1;
};

} // namespace vcl
