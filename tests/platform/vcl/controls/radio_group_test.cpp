// The radio group on a form of its own, through the window system's queue: the whole program's
// tests reach it only with the program's four items and its handler. Choosing is what the
// group promises (TRadioGroup.h): an unmarked item marked alone, ItemIndex set, OnClick once
// with the group as sender; the marked item chosen again calls nobody; the arrow keys move the
// choice round the items.

#include "controls_test.h"
#include "platform/ui/window.h"
#include "platform/vcl/controls/TRadioGroup.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vcl::test {
namespace {

class TChoiceForm : public TForm {
public:
    using TForm::TForm;
    TRadioGroup* Group = nullptr;
    std::vector<TObject*> clicks;
    void GroupClick(TObject* Sender) { clicks.push_back(Sender); }
    void publish(PublishedTable& table) override {
        table.set_class_name("TChoiceForm");
        table.field("Group", Group);
        table.method("GroupClick", this, &TChoiceForm::GroupClick);
    }
};

const std::string choice_description = R"(object Form1: TChoiceForm
  Left = 100
  Top = 100
  Width = 300
  Height = 200
  Caption = 'Choix'
  PixelsPerInch = 96
  TextHeight = 23
  object Group: TRadioGroup
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    Caption = 'Groupe'
    Items.Strings = (
      'un'
      'deux'
      'trois')
    OnClick = GroupClick
  end
end
)";

class RadioGroupTest : public LeakCheck {
protected:
    void SetUp() override {
        LeakCheck::SetUp();
        m_system.add_message_box_observer(m_display);
        m_application.emplace(
            "/opt/Choice-Test.bin",
            ResourceTable{{"TCHOICEFORM", {choice_description.begin(), choice_description.end()}}});
        Application->CreateForm(m_form);
        m_form->Show();
        m_system.process_pending();
    }
    void TearDown() override {
        m_application.reset();
        LeakCheck::TearDown();
    }

    [[nodiscard]] TRadioGroup& group() const { return *m_form->Group; }
    [[nodiscard]] ui::BackendWindowId window() const { return m_form->top_level()->id(); }

    // A click on an item's mark, in the window's client coordinates.
    void click_item(int item) {
        const TGroupButton& button = *group().Buttons()[std::size_t(item)];
        m_display.click(window(), button.window()->origin_in_framebuffer() +
                                      ui::Point{6, button.Height() / 2});
        m_system.process_pending();
    }
    void press(ui::Key key) {
        m_display.type_key(key);
        m_system.process_pending();
    }

    // ItemIndex, the marks and the tab stops agree: one item marked, and only it a tab stop.
    void expect_chosen(int item, std::size_t clicks, const std::string& after) {
        EXPECT_EQ(group().ItemIndex(), item) << after;
        for (std::size_t i = 0; i < group().Buttons().size(); ++i) {
            const TGroupButton& button = *group().Buttons()[i];
            EXPECT_EQ(button.Checked(), int(i) == item) << after << ": item " << i;
            EXPECT_EQ(button.TabStop(), int(i) == item) << after << ": item " << i;
        }
        ASSERT_EQ(m_form->clicks.size(), clicks) << after;
        for (TObject* sender : m_form->clicks)
            EXPECT_EQ(sender, &group()) << after;
    }

    TChoiceForm* m_form = nullptr;

private:
    ui::HeadlessBackend m_display;
    ui::WindowSystem m_system{m_display};
    std::optional<TApplication> m_application;
};

TEST_F(RadioGroupTest, AClickChoosesAnUnmarkedItemAndCallsOnClickOnce) {
    expect_chosen(-1, 0, "at start");
    click_item(1);
    expect_chosen(1, 1, "a click on item 1");
    click_item(1);
    expect_chosen(1, 1, "a click on the marked item");
    click_item(2);
    expect_chosen(2, 2, "a click on item 2");
    click_item(0);
    expect_chosen(0, 3, "a click on item 0");
}

TEST_F(RadioGroupTest, TheArrowKeysMoveTheChoiceRoundTheItems) {
    click_item(0);
    struct Press {
        ui::Key key;
        int chosen;
    };
    const Press presses[] = {
        {ui::Key::Down, 1}, {ui::Key::Right, 2}, {ui::Key::Down, 0}, // wraps forwards
        {ui::Key::Up, 2},                                            // wraps backwards
        {ui::Key::Left, 1},
    };
    std::size_t clicks = 1;
    for (const Press& p : presses) {
        press(p.key);
        expect_chosen(p.chosen, ++clicks, "key " + std::to_string(int(p.key)));
        EXPECT_TRUE(group().Buttons()[std::size_t(p.chosen)]->Focused());
    }
}

} // namespace
} // namespace vcl::test
