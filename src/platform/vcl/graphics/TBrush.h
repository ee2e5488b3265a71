#pragma once

// How a canvas fills: a solid colour, or nothing. The graphics layer's brush is made on first
// use; OnChange tells the owner (a canvas) of every change, and a remade handle's predecessor
// is deleted only after OnChange has returned, so an owner that selected it deselects it there.

#include "TColor.h"
#include "TObject.h"
#include "platform/gdi/owned_handles.h"

namespace vcl {

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

class TBrush : public TObject {
public:
    [[nodiscard]] TColor Color() const { return m_color; }
    void set_Color(TColor);
    [[nodiscard]] TBrushStyle Style() const { return m_style; }
    void set_Style(TBrushStyle);

    void Assign(const TBrush&);

    // A solid brush owned by this one, or the stock null brush for bsClear. Throws
    // EOutOfResources when the graphics layer cannot make it.
    [[nodiscard]] HBRUSH Handle();

    TNotifyEvent OnChange;

private:
    void changed();

    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
    gdi::OwnedObject m_handle;
};

} // namespace vcl
