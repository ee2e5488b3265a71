#pragma once

// One item of a radio group: a round mark at the left of its band, vertically centred, and its
// caption to the right of it. The group makes, places and owns its items and decides what
// choosing one does; an item only says when the user chose it.
//
// The user chooses an item by releasing the left button over it after pressing it there, by
// releasing the space bar while it has the focus, or by moving the focus onto it other than
// with a press of the mouse (the arrow keys, the window coming back to the front). A press
// gives the item the focus at once, but chooses nothing until its release.

#include "TWinControl.h"
#include "platform/ui/button_press.h"

#include <functional>
#include <optional>
#include <string>

namespace vcl {

class TGroupButton final : public vcl::TWinControl {
public:
    // Owned by `group` and placed on it.
    TGroupButton(vcl::TWinControl& group, std::string caption);

    using TWinControl::Caption;

    // A marked item is the only tab stop of its group. Marking calls nobody.
    [[nodiscard]] bool Checked() const { return m_checked; }
    void set_Checked(bool);

    std::function<void()> on_choose;

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton, vcl::TShiftState, int X, int Y) override;
    void MouseMove(vcl::TShiftState, int X, int Y) override;
    void MouseUp(vcl::TMouseButton, vcl::TShiftState, int X, int Y) override;
    void KeyDown(WORD& Key, vcl::TShiftState) override;
    void KeyUp(WORD& Key, vcl::TShiftState) override;
    void DoEnter() override;
    void DoExit() override;

private:
    [[nodiscard]] vcl::TRect mark_rect() const;
    void paint_mark(vcl::TCanvas&);
    void paint_caption(vcl::TCanvas&);
    void invalidate_focus_rect();
    void choose();
    [[nodiscard]] bool contains(int X, int Y) const;

    std::optional<vcl::TRect> m_focus_rect; // where the last paint put the focus rectangle
    bool m_checked = false;
    ui::ButtonPress m_press;
};

} // namespace vcl
