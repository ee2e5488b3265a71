#pragma once

// The program's window on a display in memory, as the program makes it: the classes
// registered, the form built from its stored description (built into the tests as into the
// program) under the program's own name, shown, active and painted; and every graphics object
// it made given back when it goes, with the system colours as they were. Points are in the
// window's client coordinates, which the display's input takes.

#include "Unit1.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/controls/TApplication.h"

#include <functional>
#include <memory>

namespace test_support {

class ProgramWindow {
public:
    explicit ProgramWindow(int dpi = 96);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    [[nodiscard]] TForm1& form() const { return *Form1; }
    [[nodiscard]] ui::HeadlessBackend& display() { return *m_display; }
    [[nodiscard]] ui::BackendWindowId id() const;
    [[nodiscard]] vcl::TRadioGroup& group() const { return *Form1->RadioGroup1; }

    // Handles everything queued, then paints.
    void settle();
    // Runs `message` as the loop runs a click's handler, then lets the window repaint what
    // was invalidated meanwhile.
    void handle(const std::function<void()>& message);
    // Repaints the whole window, as after it was covered.
    void expose();

    // The presented pixel at (x, y).
    [[nodiscard]] COLORREF shown(int x, int y) const;
    // A point given in the group's coordinates.
    [[nodiscard]] ui::Point in_group(int x, int y) const;
    [[nodiscard]] ui::Point item_centre(int item) const;

private:
    std::size_t m_live_objects;
    std::unique_ptr<ui::HeadlessBackend> m_display;
    std::unique_ptr<ui::WindowSystem> m_system;
    std::unique_ptr<vcl::TApplication> m_application;
};

} // namespace test_support
