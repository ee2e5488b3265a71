/*
 * Holds the program's main form on an in-memory display for one test. The constructor builds
 * display, window system, application and form in that order; the destructor takes the application
 * down before the window system and compares the live graphics objects with the count taken at the
 * start. handle() and expose() end in settle(), so pending work has been processed when they
 * return.
 */
#include "support/program_window.h"

#include "panes/register_classes.h"
#include "platform/gdi/live_objects.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/top_level_window.h"

#include <gtest/gtest.h>

namespace test_support {

ProgramWindow::ProgramWindow(int dpi) : m_live_objects(gdi::live_objects()) {
    m_display = std::make_unique<ui::HeadlessBackend>();
    m_display->set_dpi(dpi);
    m_system = std::make_unique<ui::WindowSystem>(*m_display);
    m_system->add_message_box_observer(*m_display);
    m_application = std::make_unique<vcl::TApplication>("/usr/bin/transparent-bitmap");
    panes::register_classes();
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    settle();
}

// The window system itself holds no graphics object once the program has gone, nor after it.
ProgramWindow::~ProgramWindow() {
    m_application.reset();
    Form1 = nullptr;
    // System colours are global, so a change made during one test must not reach the next.
    gdi::reset_system_colours();
    EXPECT_EQ(gdi::live_objects(), m_live_objects) << "graphics objects leaked";
    m_system.reset();
    EXPECT_EQ(gdi::live_objects(), m_live_objects) << "graphics objects leaked by the display";
}

ui::BackendWindowId ProgramWindow::id() const {
    return Form1->top_level()->id();
}

void ProgramWindow::settle() {
    m_system->process_pending();
}

void ProgramWindow::handle(const std::function<void()>& message) {
    // Posted rather than called directly, so that it runs from within the window system's own
    // processing.
    m_system->post(message);
    settle();
}

void ProgramWindow::expose() {
    m_display->expose(id());
    settle();
}

COLORREF ProgramWindow::shown(int x, int y) const {
    return m_display->pixel(id(), {x, y});
}

ui::Point ProgramWindow::in_group(int x, int y) const {
    return {group().Left() + x, group().Top() + y};
}

ui::Point ProgramWindow::item_centre(int item) const {
    const vcl::TRect band = group().Buttons()[std::size_t(item)]->BoundsRect();
    // The item's bounds are taken as relative to the group: with left 8, right 100 and the group's
    // Left at 10, x is 54 + 10 = 64.
    return in_group((band.left + band.right) / 2, (band.top + band.bottom) / 2);
}

} // namespace test_support
