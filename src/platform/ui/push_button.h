#pragma once

// A push button drawn in the classic look: raised at rest, pushed while held, with a dark
// outline when it is the default button and a dotted focus rectangle while it has the
// keyboard focus. It clicks on a release of the left button over it, on a release of Space
// that was pressed on it, and on Enter.

#include "button_press.h"
#include "window.h"

#include <functional>
#include <string>

namespace ui {

class PushButton final : public Window {
public:
    // The font stays the caller's and must outlive the button.
    PushButton(Window& parent, const Rect& rect, std::string text, HFONT font);

    std::function<void()> on_click;

    [[nodiscard]] bool is_pushed() const { return m_press.is_pushed(); }
    void set_default(bool is_default) { m_default = is_default; }

private:
    void paint_event(PaintEvent&) override;
    void mousedown_event(MouseEvent&) override;
    void mousemove_event(MouseEvent&) override;
    void mouseup_event(MouseEvent&) override;
    void keydown_event(KeyEvent&) override;
    void keyup_event(KeyEvent&) override;
    void focusin_event(FocusEvent&) override { invalidate(); }
    void focusout_event(FocusEvent&) override;

    void click();
    [[nodiscard]] bool is_over(Point) const;

    std::string m_text;
    HFONT m_font;
    bool m_default = false;
    ButtonPress m_press;
};

} // namespace ui
