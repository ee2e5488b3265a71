/*
 * Builds and shows the program's form on an in-memory display, then compares presented pixels with
 * expected colours. handle() and expose() each queue work and process it before returning, so
 * shown() reads the result of the finished repaint. The area comparisons ask an Expected function
 * for each pixel's colour and stop at the first difference. The form is reached through the global
 * Form1, so one ProgramWindow must be gone before the next is built.
 */
#include "program_window.h"

#include "panes/register_classes.h"
#include "platform/gdi/live_objects.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/top_level_window.h"

#include <sstream>
#include <vector>

namespace panes::test {

namespace {

// The caller gets ownership; `display` is a second, non-owning pointer that must not outlive the
// returned backend.
std::unique_ptr<ui::Backend> make_display(int dpi, ui::HeadlessBackend*& display) {
    auto backend = std::make_unique<ui::HeadlessBackend>();
    backend->set_dpi(dpi);
    display = backend.get();
    return backend;
}

// A COLORREF keeps red in its lowest byte, so RGB(0, 128, 128) prints as 0x808000.
std::string hex(COLORREF colour) {
    std::ostringstream out;
    out << "0x" << std::hex << colour;
    return out.str();
}

} // namespace

// m_live_objects is declared first, so the count is taken before the display, application and form
// can create graphics objects.
ProgramWindow::ProgramWindow(int dpi)
    : m_live_objects(gdi::live_objects()), m_system(make_display(dpi, m_display)),
      m_application(std::make_unique<vcl::TApplication>("transparent-bitmap")) {
    panes::register_classes();
    m_application->CreateForm(Form1);
    Form1->Show();
    m_system.process_pending();
}

// The application goes first, and Form1 is cleared so that no stale pointer is left for the next
// window. The count is compared while m_system still exists, because members are destroyed after
// this body.
ProgramWindow::~ProgramWindow() {
    m_application.reset();
    Form1 = nullptr;
    gdi::reset_system_colours();
    EXPECT_EQ(gdi::live_objects(), m_live_objects) << "graphics objects leaked";
}

void ProgramWindow::handle(const std::function<void()>& message) {
    m_system.post(message);
    m_system.process_pending();
}

void ProgramWindow::expose() {
    m_display->expose(Form1->top_level()->id());
    m_system.process_pending();
}

COLORREF ProgramWindow::shown(int x, int y) const {
    return m_display->pixel(Form1->top_level()->id(), {x, y});
}

// Right and bottom are excluded. With area.left at 10, client column 12 is looked up as column 2
// of `expected`.
testing::AssertionResult ProgramWindow::shows(const vcl::TRect& area,
                                              const Expected& expected) const {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const auto colour = expected(x - area.left, y - area.top);
            if (colour && shown(x, y) != *colour)
                return testing::AssertionFailure()
                       << "(" << x << ", " << y << ") shows " << hex(shown(x, y)) << " instead of "
                       << hex(*colour);
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult ProgramWindow::shows_digit(const TImage& pane, const TLabel& digit) const {
    const vcl::TRect pane_rect = pane.BoundsRect();
    const vcl::TRect label = digit.BoundsRect();
    // `x` and `y` are relative to the pane, while the label's rectangle is in the form's
    // coordinates, hence the added offset.
    const auto around_digit = [&](int x, int y) -> std::optional<COLORREF> {
        if (contains(label, pane_rect.left + x, pane_rect.top + y))
            return std::nullopt;
        return window_colour();
    };
    if (auto result = shows(pane_rect, around_digit); !result)
        return result << " around digit " << digit.Caption();
    // Counts exactly black pixels only; 20 of them equal a stroke 2 pixels wide and 10 high.
    int ink = 0;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x)
            ink += shown(x, y) == black ? 1 : 0;
    }
    // A digit of a 19-pixel bold font has strokes at least 2 pixels wide over most of its
    // height.
    if (ink < 20)
        return testing::AssertionFailure() << "digit " << digit.Caption() << " is not there";
    return testing::AssertionSuccess();
}

// The area takes the picture's size, not the pane's, so any part of the pane beyond the picture
// goes unchecked.
testing::AssertionResult ProgramWindow::shows_picture(TImage& pane) const {
    auto& picture = pane.Picture();
    const vcl::TRect area = vcl::Bounds(pane.Left(), pane.Top(), picture.Width(), picture.Height());
    if (auto result = shows(area, pixels_of(picture)); !result)
        return result << " in " << pane.Name();
    return testing::AssertionSuccess();
}

COLORREF window_colour() {
    return GetSysColor(COLOR_BTNFACE);
}

bool contains(const vcl::TRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Reads the canvas at each call, so later drawing shows through. The picture's canvas must outlive
// the returned function.
Expected pixels_of(vcl::TPicture& picture) {
    vcl::TCanvas& canvas = picture.Bitmap().Canvas();
    return [&canvas](int x, int y) { return COLORREF(canvas.Pixels(x, y)); };
}

// Copies the pixels row by row, so the result stays fixed when the picture is drawn on later.
Expected snapshot(vcl::TPicture& picture) {
    const int width = picture.Width();
    std::vector<COLORREF> pixels;
    const Expected now = pixels_of(picture);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(*now(x, y));
    }
    return [pixels = std::move(pixels), width](int x, int y) {
        return pixels[std::size_t(y * width + x)];
    };
}

testing::AssertionResult holds(vcl::TPicture& picture, const Expected& expected) {
    const Expected now = pixels_of(picture);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const auto colour = expected(x, y);
            if (colour && *now(x, y) != *colour)
                return testing::AssertionFailure()
                       << "the picture's (" << x << ", " << y << ") is " << hex(*now(x, y))
                       << " instead of " << hex(*colour);
        }
    }
    return testing::AssertionSuccess();
}

Expected filled(COLORREF colour) {
    return [colour](int, int) { return colour; };
}

} // namespace panes::test
