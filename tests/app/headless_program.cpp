/*
 * Runs the whole program on a display in memory, driven by a script, and returns its exit code and
 * message boxes. The display belongs to run_program and the program gets only a LentDisplay that
 * forwards to it. Each time the display calls its idle handler, the next step of the script runs
 * and may send input or inspect the state. The two helpers at the end give tests the built-in
 * description and the main window's id.
 */
#include "headless_program.h"

#include "Unit1.h"
#include "platform/ui/top_level_window.h"
#include "platform/vcl/resource.h"
#include "platform/vcl/run_program.h"
#include "program.h"

#include <deque>
#include <memory>

namespace app::test {

namespace {

// Hands everything to a display that outlives the window system, so that what it recorded
// can be read once the program has ended.
class LentDisplay final : public ui::Backend {
public:
    // Keeps a reference only, so destroying this object leaves the display and its records alone.
    // The display must outlive it.
    explicit LentDisplay(ui::Backend& display) : m_display(display) {}

    std::optional<ui::BackendWindowId> create_window(const ui::WindowRequest& request) override {
        return m_display.create_window(request);
    }
    void destroy_window(ui::BackendWindowId id) override { m_display.destroy_window(id); }
    void set_title(ui::BackendWindowId id, std::string_view title) override {
        m_display.set_title(id, title);
    }
    void set_icon(ui::BackendWindowId id, const ui::IconImage& icon) override {
        m_display.set_icon(id, icon);
    }
    void set_outer_rect(ui::BackendWindowId id, const ui::Rect& outer) override {
        m_display.set_outer_rect(id, outer);
    }
    ui::WindowGeometry geometry(ui::BackendWindowId id) const override {
        return m_display.geometry(id);
    }
    void show(ui::BackendWindowId id) override { m_display.show(id); }
    void hide(ui::BackendWindowId id) override { m_display.hide(id); }
    void activate(ui::BackendWindowId id) override { m_display.activate(id); }
    void present(ui::BackendWindowId id, const gdi::PixelView& pixels,
                 std::span<const ui::Rect> rects) override {
        m_display.present(id, pixels, rects);
    }
    bool has_pending_event() override { return m_display.has_pending_event(); }
    std::optional<ui::BackendEvent> wait_event() override { return m_display.wait_event(); }
    void wake() override { m_display.wake(); }
    int dpi() const override { return m_display.dpi(); }
    ui::Rect screen_rect() const override { return m_display.screen_rect(); }
    void message_box_shown(const ui::MessageBoxRecord& box) override {
        m_display.message_box_shown(box);
    }

private:
    ui::Backend& m_display;
};

} // namespace

ProgramRun run_program(const std::vector<Step>& script, ProgramSetup setup) {
    ui::HeadlessBackend display;
    display.set_dpi(setup.dpi);
    // A copy, since steps are used up from the front while the caller's script stays as it was.
    std::deque<Step> steps(script.begin(), script.end());
    display.set_idle_handler([&] {
        // Once the script is used up the handler does nothing more, so a program that does not end
        // by itself needs a last step that closes it, as with request_close.
        if (steps.empty())
            return;
        // Taken off the queue before it is called: if a step makes the handler run again while it
        // is still at work, the following step runs and not the same one twice.
        Step step = std::move(steps.front());
        steps.pop_front();
        step(display);
    });
    ProgramRun run;
    // The handler is in place before the program starts. The program owns the LentDisplay and may
    // destroy it, while display lives until this function returns, which is why the boxes can be
    // read afterwards.
    run.exit_code = vcl::run_program({.program_path = "/usr/bin/Transparent-Bitmap.x86",
                                      .backend = std::make_unique<LentDisplay>(display),
                                      .resources = std::move(setup.resources)},
                                     app::program);
    run.boxes = display.message_boxes();
    return run;
}

std::string stored_description() {
    // Throws if nothing is registered under the name. The text returned is a copy, so a test can
    // edit it without touching the built-in bytes.
    auto bytes = vcl::find_resource("TFORM1").value();
    return {bytes.begin(), bytes.end()};
}

ui::BackendWindowId main_window() {
    // Goes through the global Form1, so it is for use inside a step, while the window exists.
    return Form1->top_level()->id();
}

} // namespace app::test
