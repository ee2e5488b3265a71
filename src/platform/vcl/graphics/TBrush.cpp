#include "TBrush.h"

#include "exceptions.h"

namespace vcl {

void TBrush::set_Color(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

// The solid brush depends on the colour alone, so it stays for when the style comes back: a
// caption drawn on its background flips the style on every paint.
void TBrush::set_Style(TBrushStyle style) {
    if (style == m_style)
        return;
    m_style = style;
    if (OnChange)
        OnChange(this);
}

void TBrush::Assign(const TBrush& source) {
    if (source.m_color == m_color && source.m_style == m_style)
        return;
    m_color = source.m_color;
    m_style = source.m_style;
    changed();
}

HBRUSH TBrush::Handle() {
    if (m_style == bsClear)
        return GetStockObject(NULL_BRUSH);
    if (!m_handle) {
        m_handle.reset(CreateSolidBrush(ColorToRGB(m_color)));
        if (!m_handle)
            throw EOutOfResources();
    }
    return m_handle.get();
}

void TBrush::changed() {
    const gdi::OwnedObject previous = std::move(m_handle);
    if (OnChange)
        OnChange(this);
}

} // namespace vcl
