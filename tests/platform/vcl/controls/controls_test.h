#pragma once

// What the shell's tests share: a fixture with a window system on a display in memory and an
// application that finds the test's stored descriptions, which checks that every graphics
// object made was given back; and two small controls that log what reaches them.

#include "platform/gdi/live_objects.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/controls/TApplication.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/controls/class_registry.h"
#include "platform/vcl/controls/published_table.h"
#include "platform/vcl/controls/stored_value.h"
#include "platform/vcl/graphics/TBitmapCanvas.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vcl::test {

// Paints its whole canvas, and more, in its colour: what shows is what the clip let through.
class TProbe : public TGraphicControl {
public:
    using TGraphicControl::Caption;
    using TGraphicControl::set_Caption;
    using TGraphicControl::TGraphicControl;
    int paints = 0;
    int loads = 0;
    // Paints that throw before drawing anything, from now on.
    int failing_paints = 0;

    void Loaded() override { ++loads; }

protected:
    void Paint() override {
        ++paints;
        if (failing_paints > 0) {
            --failing_paints;
            throw EOutOfResources();
        }
        Canvas().FillRect(Rect(-1000, -1000, 1000, 1000));
    }
};

// Logs its input and focus, one line an event.
class TBox : public TWinControl {
public:
    using TWinControl::Caption;
    using TWinControl::set_Caption;
    using TWinControl::TWinControl;
    std::vector<std::string> log;
    TNotifyEvent OnClick;
    // Thrown from MouseDown when set.
    std::string fail_with;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override {
        log.push_back("down " + describe(button, shift, X, Y));
        if (!fail_with.empty())
            throw Exception(fail_with);
    }
    void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override {
        log.push_back("up " + describe(button, shift, X, Y));
        if (OnClick)
            OnClick(this);
    }
    void DblClick() override { log.push_back("double"); }
    void KeyDown(WORD& Key, TShiftState) override {
        log.push_back("key " + std::to_string(Key));
        if (Key == VK_DOWN)
            Key = 0;
    }
    void DoEnter() override { log.push_back("enter"); }
    void DoExit() override { log.push_back("exit"); }

private:
    static std::string describe(TMouseButton button, TShiftState shift, int X, int Y) {
        std::string text = button == mbLeft ? "left" : "other";
        text += shift.contains(ssLeft) ? " held" : "";
        text += shift.contains(ssDouble) ? " double" : "";
        return text + " " + std::to_string(X) + "," + std::to_string(Y);
    }
};

inline void register_test_classes() {
    RegisterClass<TProbe, TGraphicControl>("TProbe").property(
        "Caption", [](TProbe& probe, const FormProperty& p) {
            probe.set_Caption(std::string(stored(p.as_string())));
        });
    RegisterClass<TBox, TWinControl>("TBox")
        .property("Caption",
                  [](TBox& box, const FormProperty& p) {
                      box.set_Caption(std::string(stored(p.as_string())));
                  })
        .event("OnClick",
               [](TBox& box, TNotifyEvent handler) { box.OnClick = std::move(handler); });
}

// A form whose description names two members and one handler.
class TTestForm : public TForm {
public:
    using TForm::TForm;
    TProbe* First = nullptr;
    TBox* Box = nullptr;
    std::vector<TObject*> clicks;

    void BoxClick(TObject* Sender) { clicks.push_back(Sender); }

    void publish(PublishedTable& table) override {
        table.set_class_name("TTestForm");
        table.field("First", First);
        table.field("Box", Box);
        table.method("BoxClick", this, &TTestForm::BoxClick);
    }
};

// The window of the tests: a probe and a box at the places of two of the program's
// controls, a probe inside the box, at the program's own window place and font.
inline const std::string test_description = R"(object Form1: TTestForm
  Left = 202
  Top = 96
  Width = 620
  Height = 614
  Caption = 'Essai'
  Font.Color = clBlack
  Font.Height = -19
  Font.Name = 'Arial'
  Font.Style = [fsBold, fsItalic]
  PixelsPerInch = 96
  TextHeight = 23
  object First: TProbe
    Left = 8
    Top = 184
    Width = 192
    Height = 192
    Color = clRed
    Caption = 'un'
  end
  object Box: TBox
    Left = 8
    Top = 8
    Width = 593
    Height = 169
    TabOrder = 0
    OnClick = BoxClick
    object Inner: TProbe
      Left = 1
      Top = 2
      Width = 3
      Height = 4
      Font.Height = -11
    end
  end
end
)";

// The text with its one occurrence of `from` replaced.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " is there twice";
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Counts the graphics objects alive around each test.
class LeakCheck : public ::testing::Test {
protected:
    void SetUp() override {
        register_test_classes();
        m_live = gdi::live_objects();
    }
    void TearDown() override {
        release_bitmap_contexts();
        EXPECT_EQ(gdi::live_objects(), m_live) << "graphics objects leaked";
    }

private:
    std::size_t m_live = 0;
};

// A window system on a display in memory, and an application named Shell-test whose stored
// descriptions are the test's. start() makes both, so a test may set the display up first.
class ShellTest : public LeakCheck {
protected:
    void TearDown() override {
        stop();
        LeakCheck::TearDown();
    }

    // Ends the application and the window system, so that a test can start them again.
    void stop() {
        m_application.reset();
        m_system.reset();
        m_display.reset();
        m_form = nullptr;
    }

    void start(ResourceTable descriptions) {
        m_display = std::make_unique<ui::HeadlessBackend>();
        m_system = std::make_unique<ui::WindowSystem>(*m_display);
        m_system->add_message_box_observer(*m_display);
        m_application =
            std::make_unique<TApplication>("/opt/Shell-Test.bin", std::move(descriptions));
    }
    void start(const std::string& description) {
        start(ResourceTable{{"TTESTFORM", {description.begin(), description.end()}}});
    }

    // Makes the form, shows it and handles everything that follows.
    TTestForm& show_form() {
        Application->CreateForm(m_form);
        m_form->Show();
        system().process_pending();
        return *m_form;
    }

    [[nodiscard]] ui::HeadlessBackend& display() { return *m_display; }
    [[nodiscard]] ui::WindowSystem& system() { return *m_system; }
    [[nodiscard]] ui::BackendWindowId window_id() const { return m_form->top_level()->id(); }

private:
    std::unique_ptr<ui::HeadlessBackend> m_display;
    std::unique_ptr<ui::WindowSystem> m_system;
    std::unique_ptr<TApplication> m_application;
    TTestForm* m_form = nullptr;
};

} // namespace vcl::test
