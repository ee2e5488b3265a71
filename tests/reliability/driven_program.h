#pragma once

// The whole program, as main runs it, on a display in memory that a test drives from the
// program's idle moments. Once the window is shown, the driver makes the client area large
// enough for all of it, learns what it needs from that first screen (the digits' pixels, the
// objects alive) and checks the start; from then on the test's step runs at each idle moment:
// it gives inputs, which also advance the model, and checks the program against the model.
//
// Checks report the first difference as a Failure rather than through the test framework,
// so that the soak test can replay and shrink.

#include "demo_model.h"
#include "observed_display.h"
#include "platform/gdi/gdi.h"
#include "soak_input.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace panes {
class TImage;
class TLabel;
} // namespace panes

namespace reliability {

struct SessionConfig {
    int dpi = 96;                        // of the display, before the program starts
    COLORREF window_text = RGB(0, 0, 0); // the scheme's window-text colour meanwhile
};

[[nodiscard]] std::string describe(const SessionConfig&);

struct Failure {
    std::size_t inputs_given = 0; // how many inputs had been given; 0 is the start
    std::string check;            // which check failed, for telling failures apart
    std::string detail;
};

// The six panes in the order A, Fond, Image1 to Image4; result pane n is area n + 1.
inline constexpr int area_count = 6;

class Driver {
public:
    Driver(const SessionConfig&, ui::HeadlessBackend&, ObservedDisplay&);

    [[nodiscard]] DemoModel& model() { return m_model; }
    [[nodiscard]] ui::HeadlessBackend& display() { return m_display; }
    [[nodiscard]] ui::BackendWindowId window() const { return m_window; }
    [[nodiscard]] std::size_t inputs_given() const { return m_inputs_given; }
    [[nodiscard]] const ObservedDisplay::Screen& screen() const;

    // Queues what the input does on the display and advances the model as the program must
    // react. With steps off, the selector's part is modelled but a choice runs no step: the
    // test says itself what the panes then hold.
    enum class Steps : bool { Off, On };
    void give(const Input&, Steps = Steps::On);
    // A pane the test changed in the model: its area is compared in full at the next check.
    void mark_changed(int area) { m_changed[std::size_t(area)] = true; }
    void mark_all_changed() { m_changed.fill(true); }

    // Every check; nullopt when all pass. Areas marked changed are compared pixel for pixel,
    // the others by a sample and their digit. `boxes` is how many message boxes the program
    // should have shown by now.
    [[nodiscard]] std::optional<Failure> check(std::size_t boxes = 0);
    // The same with every area compared in full.
    [[nodiscard]] std::optional<Failure> check_everything(std::size_t boxes = 0);

    // The point a spot names now, in client coordinates.
    [[nodiscard]] ui::Point resolve(const Spot&) const;
    // The centre of an item's band, in client coordinates.
    [[nodiscard]] ui::Point item_centre(int item) const;

    // The digits' pixels as learnt from the first screen, in the digits' order.
    [[nodiscard]] const std::array<std::vector<std::uint32_t>, 4>& digits() const {
        return m_digits;
    }

    // For run_driven.
    void learn();
    [[nodiscard]] std::optional<Failure> failure_at_start() const { return m_start_failure; }

private:
    [[nodiscard]] Failure failure(std::string check, std::string detail) const;
    void press_and_release(ui::Point press, ui::Point release);
    [[nodiscard]] int item_at(ui::Point) const;

    [[nodiscard]] std::optional<Failure> check_selector() const;
    [[nodiscard]] std::optional<Failure> check_pane_data(int number, int samples);
    // The area, its picture, and the region's, the picture's and the digit's rectangles.
    using AreaKey = std::tuple<int, const Picture*, std::array<int, 12>>;
    struct AreaImage {
        ui::Rect region; // in the form's client coordinates
        ui::Rect picture_rect;
        ui::Rect digit;
        std::vector<std::uint32_t> pixels;
    };
    [[nodiscard]] const AreaImage& expected_area(int area);
    [[nodiscard]] std::optional<Failure> check_area(int area, bool whole);
    [[nodiscard]] std::optional<Failure> check_marks() const;
    [[nodiscard]] std::optional<Failure> check_objects();

    [[nodiscard]] const PictureRef& content(int area) const;
    [[nodiscard]] panes::TImage& pane(int area) const;

    DemoModel m_model;
    ui::HeadlessBackend& m_display;
    ObservedDisplay& m_observed;
    ui::BackendWindowId m_window = 0;
    std::size_t m_inputs_given = 0;
    std::array<bool, area_count> m_changed{};
    std::mt19937 m_random{12345};
    int m_onclick_calls = 0;
    std::uint32_t m_window_colour = 0;
    std::uint32_t m_mark_colour = 0;

    // Learnt from the first screen.
    std::array<ui::Rect, area_count> m_start_rects{};
    std::array<ui::Rect, 4> m_digit_rects{};
    std::array<std::vector<std::uint32_t>, 4> m_digits;
    std::size_t m_base_contexts = 0;
    std::size_t m_base_bitmaps = 0;
    std::size_t m_base_brushes = 0;
    std::size_t m_base_fonts = 0;
    std::optional<Failure> m_start_failure;
    std::map<AreaKey, AreaImage> m_area_images;
};

struct DrivenRun {
    int exit_code = -1;
    std::vector<ui::MessageBoxRecord> boxes;
    std::size_t objects_before = 0;
    std::size_t objects_after = 0;
    std::optional<Failure> failure; // the start's checks, or what the step reported
};

// What the test does at each idle moment once the start is checked: returns false to have the
// window closed (the run then ends), or sets a failure through the reference and returns
// false.
using DriverStep = std::function<bool(Driver&, std::optional<Failure>&)>;

// What a test does around the start: just before the program starts, and once its window is
// shown, before anything else (the first idle moment).
struct StartHooks {
    std::function<void()> before_start;
    std::function<void(const ObservedDisplay::Screen& first_screen)> when_shown;
};

// Runs the program to its end; the display's message boxes are answered with OK. A program
// that ends before its window shows (a failed start) never reaches the step.
[[nodiscard]] DrivenRun run_driven(const SessionConfig&, const DriverStep&, const StartHooks& = {});

} // namespace reliability
