#pragma once

// What the panes' tests share: checks of what the program's window (tests/support), built
// from the description built into the test as the program builds it, shows on a display in
// memory.

#include "Unit1.h"
#include "support/bounds.h"
#include "support/program_window.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace panes::test {

inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF white = RGB(255, 255, 255);

using test_support::Bounds;
using test_support::bounds_of;

// The result panes and the digits beneath them.
struct ResultPane {
    TImage* TForm1::*pane;
    TLabel* TForm1::*digit;
};
inline constexpr ResultPane result_panes[] = {{&TForm1::Image1, &TForm1::Label1},
                                              {&TForm1::Image2, &TForm1::Label2},
                                              {&TForm1::Image3, &TForm1::Label3},
                                              {&TForm1::Image4, &TForm1::Label4}};

// The colour a pixel of an area should show, from the area's top-left corner; nullopt where
// any colour will do.
using Expected = std::function<std::optional<COLORREF>(int x, int y)>;

using test_support::ProgramWindow;

// What the window presents over `area`, which is given in client coordinates.
[[nodiscard]] testing::AssertionResult shows(const ProgramWindow&, const vcl::TRect& area,
                                             const Expected&);
// The window's colour all over the pane, but for the digit inside its label.
[[nodiscard]] testing::AssertionResult shows_digit(const ProgramWindow&, const TImage& pane,
                                                   const TLabel& digit);
[[nodiscard]] testing::AssertionResult shows_picture(const ProgramWindow&, TImage& pane);

// The window's colour.
[[nodiscard]] COLORREF window_colour();
[[nodiscard]] bool contains(const vcl::TRect&, int x, int y);

// The picture's pixels as drawing it shows them: from its canvas's context if it has one.
[[nodiscard]] Expected pixels_of(vcl::TPicture&);
// The same, as they are now.
[[nodiscard]] Expected snapshot(vcl::TPicture&);
[[nodiscard]] Expected filled(COLORREF);
// Whether the picture's pixels are those expected.
[[nodiscard]] testing::AssertionResult holds(vcl::TPicture&, const Expected&);

} // namespace panes::test
