#pragma once

// What the steps' tests share: the whole program run on a display in memory and driven by
// clicks on the real selector, pictures and screen areas read as plain pixels, and what each
// pane must hold, worked out by the shared model of the panes from A and Fond as the first
// screen shows them.

#include "platform/gdi/fault_injection.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/graphics/TPicture.h"
#include "support/headless_program.h"
#include "support/image.h"
#include "support/pane_model.h"

#include <array>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace demo::test {

inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF white = RGB(255, 255, 255);

using test_support::Image;
using test_support::PaneHolds;

// Where the first difference is, and how many pixels differ.
[[nodiscard]] testing::AssertionResult same_pixels(const Image& actual, const Image& expected);

// As drawing the picture shows it: through its canvas's context when it has one, so pane 1
// gives its mask's bits, black or white. Empty for a picture holding nothing.
[[nodiscard]] Image pixels_of(const vcl::TPicture&);
// What the display presents over the control's rectangle.
[[nodiscard]] Image shown_over(const ui::HeadlessBackend&, const vcl::TControl&);

using PaneStates = std::array<PaneHolds, 4>; // panes 1 to 4

// The first screen, and from it what every pane must hold for a window-text colour t.
class Expected {
public:
    // Reads A, Fond and the empty result panes off the screen.
    Expected(const ui::HeadlessBackend&, COLORREF text);

    [[nodiscard]] const Image& a() const { return m_model.a()->image; }
    [[nodiscard]] const Image& fond() const { return m_model.fond()->image; }

    // Every result pane holds and shows what `states` says; A and Fond are as at start.
    [[nodiscard]] testing::AssertionResult panes_are(const ui::HeadlessBackend&,
                                                     const PaneStates&) const;

private:
    // The pane's picture, and what the screen shows of the pane.
    [[nodiscard]] Image picture(PaneHolds) const;
    [[nodiscard]] Image shown(std::size_t pane, PaneHolds) const;

    test_support::ExpectedPanes m_model;
    std::array<Image, 4> m_empty_panes;
};

// An input to the program, queued when the window has handled and painted the one before.
using Input = app::test::Step;
[[nodiscard]] Input click(int item);
[[nodiscard]] Input expose();
// A click on the item, during whose handler the next `count` allocations of the resource after
// `skip` of them fail.
[[nodiscard]] Input click_failing(int item, gdi::Resource, int skip, int count = 1);

// Allocations tried by the graphics layer, by resource in the order of gdi::Resource.
inline constexpr gdi::Resource resources[] = {gdi::Resource::BitmapPixels,
                                              gdi::Resource::DeviceContext, gdi::Resource::Brush,
                                              gdi::Resource::Font, gdi::Resource::GlyphCache};
using Allocations = std::array<std::size_t, std::size(resources)>;
[[nodiscard]] std::string describe(gdi::Resource);
// A click on the item, during whose handler the allocations tried are counted into `tried`.
[[nodiscard]] Input click_counting(int item, Allocations& tried);

// Runs the program through the inputs, calling `look(display, i)` once the window has handled
// and painted the first i of them: look(display, 0) sees the first screen. Then closes it.
app::test::ProgramRun
run_inputs(const std::vector<Input>&,
           const std::function<void(ui::HeadlessBackend&, std::size_t)>& look);

[[nodiscard]] std::vector<Input> clicks(const std::vector<int>& items);

} // namespace demo::test
