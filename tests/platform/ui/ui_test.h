#pragma once

// What the window-system tests share: a fixture with a window system on the headless display
// that checks every test gives back the graphics objects it made, and probe windows that
// write every event they get into a log and paint themselves in a colour of their own.

#include "platform/gdi/live_objects.h"
#include "platform/ui/drawing.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window_system.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::test {

using Log = std::vector<std::string>;

std::string describe(const Event&);
std::string describe(const Rect&);

class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    [[nodiscard]] HeadlessBackend& display() { return m_display; }
    [[nodiscard]] WindowSystem& system() { return m_system; }

    // The log of the probes, emptied.
    Log take_log() { return std::exchange(m_log, {}); }
    Log m_log;

private:
    std::size_t m_live_objects = gdi::live_objects();
    HeadlessBackend m_display;
    WindowSystem m_system;
};

// Logs "<name> <event>" for every event and, unless `colour` is empty, fills its damage with
// its colour. `on_event` runs after the log entry.
template <typename Base>
class Probe : public Base {
public:
    template <typename... Args>
    Probe(Log& log, std::string name, std::optional<COLORREF> colour, Args&&... args)
        : Base(std::forward<Args>(args)...), m_log(log), m_name(std::move(name)), m_colour(colour) {
    }

    std::function<void(Event&)> on_event;
    // Set to accept keys and wheel turns instead of letting them travel up.
    bool accepts = false;

protected:
    void record(Event& event) {
        m_log.push_back(m_name + " " + describe(event));
        if (on_event)
            on_event(event);
    }
    void paint_event(PaintEvent& e) override {
        if (m_colour)
            fill_rect(e.dc(), e.rect(), *m_colour);
        record(e);
    }
    void mousedown_event(MouseEvent& e) override { record(e); }
    void mouseup_event(MouseEvent& e) override { record(e); }
    void mousemove_event(MouseEvent& e) override { record(e); }
    void doubleclick_event(MouseEvent& e) override { record(e); }
    void wheel_event(WheelEvent& e) override {
        record(e);
        if (!accepts)
            Base::wheel_event(e);
    }
    void keydown_event(KeyEvent& e) override { key(e); }
    void keyup_event(KeyEvent& e) override { key(e); }
    void focusin_event(FocusEvent& e) override { record(e); }
    void focusout_event(FocusEvent& e) override { record(e); }
    void resize_event(ResizeEvent& e) override { record(e); }
    void close_event(CloseEvent& e) override { record(e); }
    void activation_event(ActivationEvent& e) override { record(e); }

private:
    void key(KeyEvent& e) {
        record(e);
        if (!accepts)
            e.ignore();
    }

    Log& m_log;
    std::string m_name;
    std::optional<COLORREF> m_colour;
};

using ProbeWindow = Probe<Window>;
using ProbeTop = Probe<TopLevelWindow>;

inline constexpr COLORREF red = RGB(255, 0, 0);
inline constexpr COLORREF green = RGB(0, 255, 0);
inline constexpr COLORREF blue = RGB(0, 0, 255);
inline constexpr COLORREF grey = RGB(128, 128, 128);

// The outer rectangle that gives a client area of `client` at (100, 100) in the standard
// frame.
Rect outer_for(Size client);

} // namespace ui::test
