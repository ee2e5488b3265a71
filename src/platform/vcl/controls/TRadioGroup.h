#pragma once

// A framed set of exclusive choices: an etched frame with the caption at its top left, and one
// item (a TGroupButton) per string of Items in equal bands below the caption's line, filled
// column by column over Columns columns.
//
// Choosing an unmarked item, however the user does it, marks it and makes it the only tab
// stop, unmarks every other item, sets ItemIndex to its position and then calls OnClick once,
// with the group as Sender. Choosing the marked item does nothing. The arrow keys move the
// focus through the items in order, wrapping round (Right and Down forwards, Left and Up
// backwards), and so choose the item it lands on; while no item has the focus they do nothing.

#include "TGroupButton.h"
#include "TWinControl.h"

#include <span>
#include <string>
#include <vector>

namespace vcl {

class TRadioGroup : public vcl::TWinControl {
public:
    explicit TRadioGroup(vcl::TComponent* AOwner);

    using TWinControl::Caption;
    using TWinControl::set_Caption;

    // Setting the items makes their controls anew, none of them marked.
    [[nodiscard]] const std::vector<std::string>& Items() const { return m_items; }
    void set_Items(std::vector<std::string>);
    // The marked item's position in Items; -1 while none is marked.
    [[nodiscard]] int ItemIndex() const { return m_item_index; }
    [[nodiscard]] int Columns() const { return m_columns; }
    void set_Columns(int); // at least 1

    // The items' controls, in the order of Items.
    [[nodiscard]] std::span<TGroupButton* const> Buttons() const { return m_buttons; }

    vcl::TNotifyEvent OnClick;

    void ChangeScale(int M, int D) override;

protected:
    void Paint() override;
    void KeyDown(WORD& Key, vcl::TShiftState) override;
    void bounds_changed() override;
    void font_changed() override;

private:
    void arrange_buttons();
    void choose(TGroupButton&);
    void move_focus(int step, WORD& Key);

    std::vector<std::string> m_items;
    std::vector<TGroupButton*> m_buttons; // owned as components
    int m_item_index = -1;
    int m_columns = 1;
};

} // namespace vcl
