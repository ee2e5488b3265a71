#pragma once

// A line of text in its parent's window, left-aligned from its top-left corner, in its font
// and that font's colour. Unless Transparent, it first fills its whole rectangle with its
// colour, its parent's by default, so it hides what was painted beneath it. With AutoSize, its
// rectangle fits the caption's extent in its font whenever either changes, keeping its left
// and top.

#include "platform/vcl/controls/TGraphicControl.h"

namespace panes {

class TLabel : public vcl::TGraphicControl {
public:
    explicit TLabel(vcl::TComponent* AOwner);

    using TGraphicControl::Caption;
    using TGraphicControl::set_Caption;
    [[nodiscard]] bool AutoSize() const { return m_auto_size; }
    void set_AutoSize(bool);
    [[nodiscard]] bool Transparent() const { return m_transparent; }
    void set_Transparent(bool);
    [[nodiscard]] bool is_opaque() const override { return !m_transparent; }

    // Scales the left and top; with AutoSize the size stays the caption's.
    void ChangeScale(int M, int D) override;

protected:
    void Paint() override;
    void caption_changed() override;
    void font_changed() override;

private:
    void fit_to_caption();

    bool m_auto_size = true;
    bool m_transparent = false;
};

} // namespace panes
