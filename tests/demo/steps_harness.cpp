/*
 * Runs the demo program through scripted inputs and compares what its form holds and presents with
 * a model of the expected panes. run_inputs turns a list of inputs into a script that calls the
 * test's look function before each input and once more before closing the window. Inside look, a
 * test typically builds an Expected from an early screen and later asks panes_are to compare
 * pictures and screen areas as plain images. The inputs and readers reach the controls through the
 * global Form1 when they run, so they work only while the form exists.
 */
#include "steps_harness.h"

#include "Unit1.h"
#include "platform/gdi/fault_injection.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "support/colorref.h"

#include <memory>
#include <tuple>
#include <utility>

namespace demo::test {

namespace {

// The panes of the form, pane 1 to pane 4.
TImage* result_pane(std::size_t pane) {
    // Built afresh on each call, so the pointers come from the current Form1. The index is
    // zero-based and unchecked: 0 gives Image1, 3 gives Image4.
    TImage* const panes[] = {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4};
    return panes[pane];
}

} // namespace

testing::AssertionResult same_pixels(const Image& actual, const Image& expected) {
    // The sizes must agree first, because the loops below use actual's bounds to index expected as
    // well.
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return testing::AssertionFailure()
               << actual.width() << " by " << actual.height() << " instead of " << expected.width()
               << " by " << expected.height();
    int differing = 0;
    int first_x = 0;
    int first_y = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.at(x, y) == expected.at(x, y))
                continue;
            // The post-increment makes this true for the first mismatch only, while every mismatch
            // is counted. Rows are scanned from the top, so the reported position is the leftmost
            // one in the topmost differing row.
            if (differing++ == 0) {
                first_x = x;
                first_y = y;
            }
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ, the first at (" << first_x
                                       << ", " << first_y << "): " << actual.at(first_x, first_y)
                                       << " instead of " << expected.at(first_x, first_y);
}

Image pixels_of(const vcl::TPicture& picture) {
    // A null graphic and one that is not a bitmap both give null here, and so read as an empty
    // image.
    auto* bitmap = dynamic_cast<vcl::TBitmap*>(picture.Graphic());
    if (!bitmap || bitmap->Empty())
        return {};
    Image image(bitmap->Width(), bitmap->Height());
    vcl::TCanvas& canvas = bitmap->Canvas();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.set(x, y, test_support::rgb_of(COLORREF(canvas.Pixels(x, y))));
    }
    return image;
}

Image shown_over(const ui::HeadlessBackend& display, const vcl::TControl& control) {
    Image image(control.Width(), control.Height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.set(x, y,
                      test_support::rgb_of(display.pixel(app::test::main_window(),
                                                         {control.Left() + x, control.Top() + y})));
    }
    return image;
}

Expected::Expected(const ui::HeadlessBackend& display, COLORREF text)
    : m_model(shown_over(display, *Form1->A), shown_over(display, *Form1->Fond),
              test_support::rgb_of(text)) {
    // Whatever the panes show now becomes the reference for Nothing, so construction has to happen
    // while all four are still empty.
    for (std::size_t pane = 0; pane < m_empty_panes.size(); ++pane)
        m_empty_panes[pane] = shown_over(display, *result_pane(pane));
}

Image Expected::picture(PaneHolds holds) const {
    // A null reference from the model becomes a default image, the same value pixels_of returns
    // for a pane without a bitmap, so the two compare equal.
    const test_support::PictureRef held = m_model.picture(holds);
    return held ? held->image : Image();
}

Image Expected::shown(std::size_t pane, PaneHolds holds) const {
    // An empty pane is compared with its own earlier screen area, which is why the pane index
    // matters only here.
    if (holds == PaneHolds::Nothing)
        return m_empty_panes[pane];
    return m_model.shown(holds);
}

testing::AssertionResult Expected::panes_are(const ui::HeadlessBackend& display,
                                             const PaneStates& states) const {
    const std::tuple<const char*, TImage&, const Image&> sources[] = {
        {"A", *Form1->A, a()}, {"Fond", *Form1->Fond, fond()}};
    // The sources are checked before the result panes, and the first mismatch ends the whole
    // check.
    for (const auto& [name, source, original] : sources) {
        if (auto held = same_pixels(pixels_of(source.Picture()), original); !held)
            return held << " in " << name << "'s picture";
        if (auto seen = same_pixels(shown_over(display, source), original); !seen)
            return seen << " on the screen over " << name;
    }
    for (std::size_t pane = 0; pane < states.size(); ++pane) {
        TImage& image = *result_pane(pane);
        const std::string what = " in pane " + std::to_string(pane + 1) + ", which should hold " +
                                 test_support::to_string(states[pane]);
        if (auto held = same_pixels(pixels_of(image.Picture()), picture(states[pane])); !held)
            return held << what;
        if (auto seen = same_pixels(shown_over(display, image), shown(pane, states[pane])); !seen)
            return seen << " on the screen" << what;
    }
    return testing::AssertionSuccess();
}

Input click(int item) {
    return [item](ui::HeadlessBackend& display) {
        const TRadioGroup& group = *Form1->RadioGroup1;
        // The button is looked up when the input runs, so an item added just before can be
        // clicked. Its bounds are relative to the group, hence the group's offset below: with a
        // left of 8 and a right of 108, the click lands 58 to the right of the group's edge.
        const vcl::TRect band = group.Buttons()[std::size_t(item)]->BoundsRect();
        display.click(app::test::main_window(), {group.Left() + (band.left + band.right) / 2,
                                                 group.Top() + (band.top + band.bottom) / 2});
    };
}

Input expose() {
    return [](ui::HeadlessBackend& display) { display.expose(app::test::main_window()); };
}

// The handler is wrapped rather than the fault armed before the click, so that the
// allocations the click makes before the handler runs, such as the item's repaint, do not
// take the fault.
Input click_failing(int item, gdi::Resource resource, int skip, int count) {
    return [=](ui::HeadlessBackend& display) {
        TRadioGroup& group = *Form1->RadioGroup1;
        // The wrapper stays installed after this click. The shared flag lets the non-mutable
        // lambda clear it, so later clicks go straight to the old handler without arming the fault
        // again.
        group.OnClick = [handler = group.OnClick, armed = std::make_shared<bool>(true), resource,
                         skip, count](vcl::TObject* sender) {
            if (std::exchange(*armed, false))
                gdi::fail_allocation(resource, skip, count);
            handler(sender);
        };
        click(item)(display);
    };
}

std::string describe(gdi::Resource resource) {
    switch (resource) {
    case gdi::Resource::BitmapPixels:
        return "BitmapPixels";
    case gdi::Resource::DeviceContext:
        return "DeviceContext";
    case gdi::Resource::Brush:
        return "Brush";
    case gdi::Resource::Font:
        return "Font";
    case gdi::Resource::GlyphCache:
        return "GlyphCache";
    }
    return "?";
}

Input click_counting(int item, Allocations& tried) {
    return [item, &tried](ui::HeadlessBackend& display) {
        TRadioGroup& group = *Form1->RadioGroup1;
        group.OnClick = [handler = group.OnClick, &tried](vcl::TObject* sender) {
            Allocations before{};
            for (std::size_t r = 0; r < before.size(); ++r)
                before[r] = gdi::allocations_tried(resources[r]);
            handler(sender);
            // Only the difference across the handler is added, so tried must start at zero and
            // outlive the run. An exception leaving the handler skips this addition.
            for (std::size_t r = 0; r < before.size(); ++r)
                tried[r] += gdi::allocations_tried(resources[r]) - before[r];
        };
        click(item)(display);
    };
}

app::test::ProgramRun
run_inputs(const std::vector<Input>& inputs,
           const std::function<void(ui::HeadlessBackend&, std::size_t)>& look) {
    std::vector<app::test::Step> script;
    // One step more than there are inputs: two inputs give look 0 and input 0, look 1 and input 1,
    // then look 2 and the close request.
    for (std::size_t i = 0; i <= inputs.size(); ++i) {
        // The index is copied because it changes as the loop goes on; inputs and look can be held
        // by reference since they last until run_program returns.
        script.push_back([&, i](ui::HeadlessBackend& display) {
            look(display, i);
            if (i < inputs.size())
                inputs[i](display);
            else
                display.request_close(app::test::main_window());
        });
    }
    return app::test::run_program(script);
}

std::vector<Input> clicks(const std::vector<int>& items) {
    std::vector<Input> inputs;
    for (int item : items)
        inputs.push_back(click(item));
    return inputs;
}

} // namespace demo::test
