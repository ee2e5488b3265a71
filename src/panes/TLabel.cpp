#include "TLabel.h"

#include "platform/vcl/graphics/text_extent.h"

namespace panes {

TLabel::TLabel(vcl::TComponent* AOwner) : TGraphicControl(AOwner) {
    set_ParentColor(true);
}

void TLabel::set_AutoSize(bool auto_size) {
    m_auto_size = auto_size;
    fit_to_caption();
}

void TLabel::set_Transparent(bool transparent) {
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Invalidate();
}

void TLabel::ChangeScale(int M, int D) {
    TGraphicControl::ChangeScale(M, D);
    fit_to_caption();
}

void TLabel::caption_changed() {
    fit_to_caption();
    Invalidate();
}

void TLabel::font_changed() {
    fit_to_caption();
    Invalidate();
}

void TLabel::fit_to_caption() {
    if (!m_auto_size)
        return;
    // Measured on a context of its own: the label has none outside Paint.
    const vcl::TSize extent = vcl::text_extent(Font(), Caption());
    SetBounds(Left(), Top(), extent.cx, extent.cy);
}

// The brush keeps its style from one paint to the next: each paint sets both styles it uses.
void TLabel::Paint() {
    vcl::TCanvas& canvas = Canvas();
    if (!m_transparent) {
        canvas.Brush().set_Style(vcl::bsSolid);
        canvas.FillRect(vcl::Rect(0, 0, Width(), Height()));
    }
    canvas.Brush().set_Style(vcl::bsClear);
    canvas.TextOut(0, 0, Caption());
}

} // namespace panes
