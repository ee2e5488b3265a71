#pragma once

// The program's window on a display in memory, as the program makes it: the classes
// registered, the form built from its stored description (Unit1.form, built into the tests as
// into the program) under the program's own name, shown, active and painted; and every
// graphics object it made given back when it goes. Points are in the window's client
// coordinates, which the display's input takes.

#include "Unit1.h"
#include "panes/register_classes.h"
#include "platform/gdi/live_objects.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/controls/TApplication.h"

#include <gtest/gtest.h>
#include <memory>

namespace demo::test {

using vcl::TGroupButton;

class ProgramWindow {
public:
    explicit ProgramWindow(int dpi = 96) : m_live_objects(gdi::live_objects()) {
        auto backend = std::make_unique<ui::HeadlessBackend>();
        m_display = backend.get();
        m_display->set_dpi(dpi);
        m_system = std::make_unique<ui::WindowSystem>(std::move(backend));
        m_application = std::make_unique<vcl::TApplication>("/usr/bin/transparent-bitmap");
        panes::register_classes();
        vcl::Application->CreateForm(Form1);
        Form1->Show();
        settle();
    }
    ~ProgramWindow() {
        m_application.reset();
        Form1 = nullptr;
        m_system.reset();
        EXPECT_EQ(gdi::live_objects(), m_live_objects) << "graphics objects leaked";
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    [[nodiscard]] ui::HeadlessBackend& display() { return *m_display; }
    [[nodiscard]] ui::BackendWindowId id() const { return Form1->top_level()->id(); }
    [[nodiscard]] TRadioGroup& group() const { return *Form1->RadioGroup1; }

    // Handles everything queued, then paints.
    void settle() { m_system->process_pending(); }

    // A point given in the group's coordinates.
    [[nodiscard]] ui::Point in_group(int x, int y) const {
        return {group().Left() + x, group().Top() + y};
    }
    [[nodiscard]] ui::Point item_centre(int item) const {
        const vcl::TRect band = group().Buttons()[std::size_t(item)]->BoundsRect();
        return in_group((band.left + band.right) / 2, (band.top + band.bottom) / 2);
    }

private:
    std::size_t m_live_objects;
    ui::HeadlessBackend* m_display = nullptr;
    std::unique_ptr<ui::WindowSystem> m_system;
    std::unique_ptr<vcl::TApplication> m_application;
};

} // namespace demo::test
