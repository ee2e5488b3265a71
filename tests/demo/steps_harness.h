#pragma once

// What the steps' tests share: the whole program run on a display in memory and driven by
// clicks on the real selector, pictures and screen areas read as plain pixels, and what each
// pane must hold, worked out pixel by pixel from A and Fond as the first screen shows them,
// by the rules of the demonstration rather than by its raster operations.

#include "platform/gdi/fault_injection.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/graphics/TPicture.h"
#include "support/headless_program.h"

#include <array>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace demo::test {

inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF white = RGB(255, 255, 255);

// Pixels top-down, as COLORREF; 0 by 0 for a picture holding nothing.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    [[nodiscard]] COLORREF at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// Where the first difference is, and how many pixels differ.
[[nodiscard]] testing::AssertionResult same_pixels(const Image& actual, const Image& expected);

// As drawing the picture shows it: through its canvas's context when it has one, so pane 1
// gives its mask's bits, black or white.
[[nodiscard]] Image pixels_of(const vcl::TPicture&);
// What the display presents over the control's rectangle.
[[nodiscard]] Image shown_over(const ui::HeadlessBackend&, const vcl::TControl&);

// What a result pane holds.
enum class Holds { Nothing, Mask, CopyOfA, CopyOfFond, Cut, Prepared, Composite };
using PaneStates = std::array<Holds, 4>; // panes 1 to 4
[[nodiscard]] std::string describe(Holds);

// The first screen, and from it what every pane must hold for a window-text colour t.
class Expected {
public:
    // Reads A, Fond and the empty result panes off the screen.
    Expected(const ui::HeadlessBackend&, COLORREF text);

    [[nodiscard]] const Image& a() const { return m_a; }
    [[nodiscard]] const Image& fond() const { return m_fond; }
    [[nodiscard]] bool is_background(int x, int y) const { return m_a.at(x, y) == m_a.at(0, 0); }

    // The pane's picture, and what the screen shows of the pane.
    [[nodiscard]] Image picture(Holds) const;
    [[nodiscard]] Image shown(std::size_t pane, Holds) const;

    // Every result pane holds and shows what `states` says; A and Fond are as at start.
    [[nodiscard]] testing::AssertionResult panes_are(const ui::HeadlessBackend&,
                                                     const PaneStates&) const;

private:
    [[nodiscard]] Image computed(const std::function<COLORREF(int x, int y)>&) const;

    COLORREF m_text;
    Image m_a;
    Image m_fond;
    std::array<Image, 4> m_empty_panes;
};

// An input to the program, queued when the window has handled and painted the one before.
using Input = app::test::Step;
[[nodiscard]] Input click(int item);
[[nodiscard]] Input expose();
// A click on the item, during whose handler the next allocation but `skip` of the resource
// fails.
[[nodiscard]] Input click_failing(int item, gdi::Resource, int skip);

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
