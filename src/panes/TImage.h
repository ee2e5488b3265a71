#pragma once

// A pane that shows one picture at its top-left corner, pixel for pixel: never stretched,
// never centred, without a border. Its parent window paints it.
//
// The pane owns its picture and hears of every change the picture reports: loading,
// assigning, clearing and drawing through the picture's canvas. Drawing straight on
// Picture().Bitmap().Canvas().Handle() tells nothing; whoever does that repaints the pane.
// With AutoSize, a change to a picture with both sides above 0 gives the pane the picture's
// size, keeping its left and top; an empty picture leaves the rectangle as it is.

#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/graphics/TPicture.h"

namespace panes {

class TImage : public vcl::TGraphicControl {
public:
    explicit TImage(vcl::TComponent* AOwner);

    [[nodiscard]] vcl::TPicture& Picture() { return m_picture; }
    // Copies the source's picture as TPicture::Assign does; nullptr clears the pane.
    void set_Picture(const vcl::TPicture* source) { m_picture.Assign(source); }

    [[nodiscard]] bool AutoSize() const { return m_auto_size; }
    void set_AutoSize(bool);
    [[nodiscard]] bool Stretch() const { return false; }
    [[nodiscard]] bool Center() const { return false; }
    // A bitmap at least the pane's size covers it.
    [[nodiscard]] bool is_opaque() const override {
        return m_showing && m_picture.Width() >= Width() && m_picture.Height() >= Height();
    }

protected:
    void Paint() override;

private:
    void picture_changed();
    void fit_to_picture();

    vcl::TPicture m_picture;
    bool m_auto_size = false;
    bool m_showing = false; // whether the last change left a picture to paint
};

} // namespace panes
