#include "TImage.h"

#include <utility>

namespace panes {

TImage::TImage(vcl::TComponent* AOwner) : TGraphicControl(AOwner) {
    m_picture.OnChange = [this](vcl::TObject*) { picture_changed(); };
}

void TImage::set_AutoSize(bool auto_size) {
    m_auto_size = auto_size;
    fit_to_picture();
}

void TImage::picture_changed() {
    fit_to_picture();
    // An empty pane that stays empty shows what it showed: only what lies beneath it.
    const bool was_showing =
        std::exchange(m_showing, m_picture.Width() > 0 && m_picture.Height() > 0);
    if (was_showing || m_showing)
        Invalidate();
}

void TImage::fit_to_picture() {
    if (m_auto_size && m_picture.Width() > 0 && m_picture.Height() > 0)
        SetBounds(Left(), Top(), m_picture.Width(), m_picture.Height());
}

// The canvas takes the background colour from its brush and the text colour from its font:
// they are what a 1-bit picture's 1 and 0 bits show as. The picture layer draws a bitmap from
// its canvas's context when it has one, so a mask given to that canvas is what shows.
void TImage::Paint() {
    vcl::TCanvas& canvas = Canvas();
    canvas.Brush().set_Color(vcl::clWhite);
    canvas.Font().set_Color(vcl::clWindowText);
    canvas.Draw(0, 0, m_picture.Graphic());
}

} // namespace panes
