#include "steps_harness.h"

#include "Unit1.h"
#include "platform/gdi/fault_injection.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

#include <memory>
#include <sstream>
#include <tuple>
#include <utility>

namespace demo::test {

namespace {

std::string hex(COLORREF colour) {
    std::ostringstream out;
    out << "0x" << std::hex << colour;
    return out.str();
}

// The panes of the form, pane 1 to pane 4.
TImage* result_pane(std::size_t pane) {
    TImage* const panes[] = {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4};
    return panes[pane];
}

} // namespace

testing::AssertionResult same_pixels(const Image& actual, const Image& expected) {
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure()
               << actual.width << " by " << actual.height << " instead of " << expected.width
               << " by " << expected.height;
    int differing = 0;
    int first_x = 0;
    int first_y = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.at(x, y) == expected.at(x, y))
                continue;
            if (differing++ == 0) {
                first_x = x;
                first_y = y;
            }
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first_x << ", " << first_y
           << "): " << hex(actual.at(first_x, first_y)) << " instead of "
           << hex(expected.at(first_x, first_y));
}

Image pixels_of(const vcl::TPicture& picture) {
    auto* bitmap = dynamic_cast<vcl::TBitmap*>(picture.Graphic());
    if (!bitmap || bitmap->Empty())
        return {};
    Image image{bitmap->Width(), bitmap->Height(), {}};
    vcl::TCanvas& canvas = bitmap->Canvas();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(COLORREF(canvas.Pixels(x, y)));
    }
    return image;
}

Image shown_over(const ui::HeadlessBackend& display, const vcl::TControl& control) {
    Image image{control.Width(), control.Height(), {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(
                display.pixel(app::test::main_window(), {control.Left() + x, control.Top() + y}));
    }
    return image;
}

std::string describe(Holds holds) {
    switch (holds) {
    case Holds::Nothing:
        return "nothing";
    case Holds::Mask:
        return "the mask";
    case Holds::CopyOfA:
        return "a copy of A";
    case Holds::CopyOfFond:
        return "a copy of Fond";
    case Holds::Cut:
        return "Fond with the hole";
    case Holds::Prepared:
        return "the prepared A";
    case Holds::Composite:
        return "the composite";
    }
    return "?";
}

Expected::Expected(const ui::HeadlessBackend& display, COLORREF text)
    : m_text(text), m_a(shown_over(display, *Form1->A)), m_fond(shown_over(display, *Form1->Fond)) {
    for (std::size_t pane = 0; pane < m_empty_panes.size(); ++pane)
        m_empty_panes[pane] = shown_over(display, *result_pane(pane));
}

Image Expected::computed(const std::function<COLORREF(int x, int y)>& pixel) const {
    Image image{m_a.width, m_a.height, {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(pixel(x, y));
    }
    return image;
}

// Bitwise operations on COLORREF values work channel by channel, as the raster operations do.
Image Expected::picture(Holds holds) const {
    const COLORREF not_text = ~m_text & white;
    const auto mask_as = [&](COLORREF zero) {
        return computed([&, zero](int x, int y) { return is_background(x, y) ? white : zero; });
    };
    const auto cut = [&](int x, int y) {
        return m_fond.at(x, y) & (is_background(x, y) ? white : m_text);
    };
    const auto prepared = [&](int x, int y) {
        return is_background(x, y) ? black : m_a.at(x, y) & not_text;
    };
    switch (holds) {
    case Holds::Nothing:
        return {};
    case Holds::Mask:
        return mask_as(black);
    case Holds::CopyOfA:
        return m_a;
    case Holds::CopyOfFond:
        return m_fond;
    case Holds::Cut:
        return computed(cut);
    case Holds::Prepared:
        return computed(prepared);
    case Holds::Composite:
        return computed([&](int x, int y) { return cut(x, y) | prepared(x, y); });
    }
    return {};
}

// The mask's 0 bits show in the window-text colour.
Image Expected::shown(std::size_t pane, Holds holds) const {
    if (holds == Holds::Nothing)
        return m_empty_panes[pane];
    if (holds == Holds::Mask)
        return computed([&](int x, int y) { return is_background(x, y) ? white : m_text; });
    return picture(holds);
}

testing::AssertionResult Expected::panes_are(const ui::HeadlessBackend& display,
                                             const PaneStates& states) const {
    const std::tuple<const char*, TImage&, const Image&> sources[] = {
        {"A", *Form1->A, m_a}, {"Fond", *Form1->Fond, m_fond}};
    for (const auto& [name, source, original] : sources) {
        if (auto held = same_pixels(pixels_of(source.Picture()), original); !held)
            return held << " in " << name << "'s picture";
        if (auto seen = same_pixels(shown_over(display, source), original); !seen)
            return seen << " on the screen over " << name;
    }
    for (std::size_t pane = 0; pane < states.size(); ++pane) {
        TImage& image = *result_pane(pane);
        const std::string what = " in pane " + std::to_string(pane + 1) + ", which should hold " +
                                 describe(states[pane]);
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
Input click_failing(int item, gdi::Resource resource, int skip) {
    return [=](ui::HeadlessBackend& display) {
        TRadioGroup& group = *Form1->RadioGroup1;
        group.OnClick = [handler = group.OnClick, armed = std::make_shared<bool>(true), resource,
                         skip](vcl::TObject* sender) {
            if (std::exchange(*armed, false))
                gdi::fail_allocation(resource, skip);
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
    for (std::size_t i = 0; i <= inputs.size(); ++i) {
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
