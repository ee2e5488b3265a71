/*
 * Runs the program on a headless display and compares it with a model of what it should show.
 * `run_driven` does its work from the display's idle handler: it waits for the window, enlarges
 * it, lets the driver learn the starting state, then calls the caller's step until that asks to
 * stop or reports a failure. `give` applies an input to the model and to the display; `check` then
 * compares controls, pictures, screen pixels and live graphics objects. `learn` has to come first,
 * since it sets the window id, colours, rectangles and base counts the checks use, and the change
 * flags set by `give` decide how thoroughly `check` looks.
 */
#include "driven_program.h"

#include "Unit1.h"
#include "platform/gdi/live_objects.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/controls/run_program.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "program.h"
#include "support/hex.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace reliability {
namespace {

using panes::TImage;
using panes::TLabel;

using test_support::hex;

std::string point(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Callers take this as a place on the unscrolled form and add the negated scroll offset to reach
// the screen.
ui::Rect rect_of(const vcl::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// `number` runs from 1 to 4 and is not tested. The table is rebuilt on each call because every run
// has its own form; a static one would keep pointers to labels of a form that is gone.
TLabel& digit_label(int number) {
    TLabel* const labels[] = {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4};
    return *labels[number - 1];
}

// Areas are numbered 0 for A, 1 for Fond and 2 to 5 for panes 1 to 4, so pane `number` is area
// `number + 1`. `pane`, `content` and the change flags use the same order, and must change
// together with this table.
const char* area_name(int area) {
    static const char* const names[] = {"A", "Fond", "pane 1", "pane 2", "pane 3", "pane 4"};
    return names[area];
}

} // namespace

std::string describe(const SessionConfig& config) {
    return std::to_string(config.dpi) + " dpi, window text " + hex(pixel_of(config.window_text));
}

// The form does not exist yet at this point, so the window id stays unset until `learn`; `screen`
// has no window to look up before then.
Driver::Driver(const SessionConfig& config, ui::HeadlessBackend& display, ObservedDisplay& observed)
    : m_model(rgb_of(config.window_text)), m_display(display), m_observed(observed) {}

const ObservedDisplay::Screen& Driver::screen() const {
    return m_observed.screen(m_window);
}

// Adds the count of inputs given so far, which tells the caller at which input the run went wrong,
// and the model's state, so a message can give just the actual value and leave the expected one to
// the description.
Failure Driver::failure(std::string check, std::string detail) const {
    return {m_inputs_given, std::move(check),
            std::move(detail) + "; the model: " + m_model.describe()};
}

TImage& Driver::pane(int area) const {
    TImage* const panes[] = {Form1->A,      Form1->Fond,   Form1->Image1,
                             Form1->Image2, Form1->Image3, Form1->Image4};
    return *panes[area];
}

// What the area should show: the stored pictures for A and Fond, whatever the inputs, and the
// model's pane for the others, where a null reference means empty. Area 2 gives pane 1.
const PictureRef& Driver::content(int area) const {
    if (area == 0)
        return stored_sources().a;
    if (area == 1)
        return stored_sources().fond;
    return m_model.pane(area - 1);
}

// ---- the start ---------------------------------------------------------------------------

void Driver::learn() {
    // The id comes first because `screen` looks the window up by it. The rest records the form
    // before any input, so this runs once, ahead of the first `give`.
    m_window = Form1->top_level()->id();
    m_window_colour = pixel_of(GetSysColor(COLOR_BTNFACE));
    m_mark_colour = pixel_of(GetSysColor(COLOR_WINDOW));
    const ObservedDisplay::Screen& shown = screen();
    // Where the form's point (0, 0) falls on the screen: scrolled down by 30, it is at (0, -30).
    const ui::Point origin = -Form1->top_level()->scroll_offset();
    for (int area = 0; area < area_count; ++area)
        m_start_rects[std::size_t(area)] = rect_of(pane(area));
    for (int number = 1; number <= 4; ++number) {
        const ui::Rect digit = rect_of(digit_label(number));
        m_digit_rects[std::size_t(number - 1)] = digit;
        auto& pixels = m_digits[std::size_t(number - 1)];
        int ink = 0;
        for (int y = digit.y; y < digit.bottom(); ++y) {
            for (int x = digit.x; x < digit.right(); ++x) {
                const ui::Point at = ui::Point{x, y} + origin;
                // A digit pixel outside the screen is recorded as the window's colour instead of
                // being skipped. The list must hold exactly width times height entries, row by
                // row, because `expected_area` finds a pixel by its position in it.
                const bool inside =
                    at.x >= 0 && at.y >= 0 && at.x < shown.width && at.y < shown.height;
                const std::uint32_t pixel = inside ? shown.at(at.x, at.y) : m_window_colour;
                pixels.push_back(pixel);
                // Ink is pure black, value 0; a pixel of any other shade does not count towards
                // the 20 a readable digit needs.
                ink += pixel == 0 ? 1 : 0;
            }
        }
        // A digit of the form's bold font has strokes two pixels wide over most of its height.
        if (ink < 20 && !m_start_failure)
            m_start_failure =
                failure("digit " + std::to_string(number),
                        "the digit shows " + std::to_string(ink) + " black pixels at the start");
    }
    // Taken after the first paint and before the first input: `check_objects` measures growth from
    // these four counts, so a later reading would hide what the first steps leave behind.
    m_base_contexts = gdi::live_objects(gdi::ObjectKind::DeviceContext);
    m_base_bitmaps = gdi::live_objects(gdi::ObjectKind::Bitmap);
    m_base_brushes = gdi::live_objects(gdi::ObjectKind::Brush);
    m_base_fonts = gdi::live_objects(gdi::ObjectKind::Font);

    // The form's own handler is copied and called from the new one, so the steps still run while
    // the calls are counted for comparison with the model's clicks. The lambda holds `this`, so
    // the driver must outlive the last click on the group.
    vcl::TRadioGroup& group = *Form1->RadioGroup1;
    vcl::TNotifyEvent handler = group.OnClick;
    group.OnClick = [this, handler](vcl::TObject* sender) {
        ++m_onclick_calls;
        if (handler)
            handler(sender);
    };
    // Makes the first check compare whole areas instead of samples.
    mark_all_changed();
    // Boxes the start showed are the caller's to judge; from here on, none may come unasked.
    if (!m_start_failure)
        m_start_failure = check(m_display.message_boxes().size());
}

// ---- inputs ------------------------------------------------------------------------------

// A display reports the pointer inside the client area only (the scroll bars and the corner
// between them included), so a band partly out of the window is met at the window's edge.
ui::Point Driver::resolve(const Spot& spot) const {
    // `fx` and `fy` are fractions in units of 1/65536: 32768 across a band 120 wide gives 32768 *
    // 120 >> 16 = 60, and 65535 gives 119, still inside. An item's point is clamped, so a band
    // that starts at -20 with a point 5 pixels in is met at 0. A spot that is not an item is a
    // fraction of the client area itself.
    const ui::Size client = Form1->top_level()->client_size();
    if (spot.kind == Spot::Kind::Item) {
        const vcl::TGroupButton& band = *Form1->RadioGroup1->Buttons()[std::size_t(spot.item)];
        const ui::Point origin = band.window()->origin_in_framebuffer();
        return {std::clamp(origin.x + int(spot.fx * band.Width() >> 16), 0, client.width - 1),
                std::clamp(origin.y + int(spot.fy * band.Height() >> 16), 0, client.height - 1)};
    }
    return {int(spot.fx * client.width >> 16), int(spot.fy * client.height >> 16)};
}

ui::Point Driver::item_centre(int item) const {
    return resolve({Spot::Kind::Item, item, 32768, 32768});
}

// The band a press lands on: the visible part of its window, which is inside the view and so
// never under a scroll bar.
int Driver::item_at(ui::Point p) const {
    const auto buttons = Form1->RadioGroup1->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->window()->clip_in_framebuffer().contains(p))
            return int(i);
    }
    return no_item;
}

// A press gives the band the focus without choosing it; the release chooses it when it is
// inside the band, wherever the band is shown.
void Driver::press_and_release(ui::Point press, ui::Point release) {
    // Moves the model alone; the caller sends the mouse events. Bands are looked up on the live
    // form, so this has to run before the display gets the input, while they stand where the user
    // would see them. The press needs the visible part of a band, whereas the release is tested
    // against its full rectangle.
    const int item = item_at(press);
    if (item == no_item)
        return;
    m_model.focus(item);
    const vcl::TGroupButton& band = *Form1->RadioGroup1->Buttons()[std::size_t(item)];
    if (ui::Rect::at(band.window()->origin_in_framebuffer(), {band.Width(), band.Height()})
            .contains(release))
        m_model.choose(item);
}

// Applies one input to the model, then to the display, and flags the areas whose expected picture
// changed. It compares nothing itself, so several inputs may be given before one `check`: flags
// add up until a check has been through the areas.
void Driver::give(const Input& input, Steps steps) {
    ++m_inputs_given;
    std::array<PictureRef, 4> before;
    for (int number = 1; number <= 4; ++number)
        before[std::size_t(number - 1)] = m_model.pane(number);
    // Lasts until `give` returns, so turning the steps off for one input does not affect the next.
    // Marks and click counts still move in the model.
    const DemoModel::Stepping stepping(m_model, steps == Steps::On);

    switch (input.kind) {
    case Input::Kind::Click: {
        const ui::Point p = resolve(input.at);
        press_and_release(p, p);
        m_display.click(m_window, p);
        break;
    }
    // One press and release is enough for the model: the second click would choose an item that is
    // already marked, which changes nothing.
    case Input::Kind::DoubleClick: {
        const ui::Point p = resolve(input.at);
        press_and_release(p, p);
        m_display.double_click(m_window, p);
        break;
    }
    // The model is left alone on purpose: a right click must neither focus nor choose, and the
    // next check fails if it did.
    case Input::Kind::RightClick:
        m_display.click(m_window, resolve(input.at), ui::MouseButton::Right);
        break;
    case Input::Kind::Drag: {
        const ui::Point from = resolve(input.at);
        const ui::Point to = resolve(input.to);
        // The model judges a drag by its two ends. The display also gets the midpoint, (20, 40)
        // between (10, 20) and (30, 60), so the program sees the pointer travel with the button
        // down.
        press_and_release(from, to);
        m_display.press(m_window, from);
        m_display.move(m_window, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        m_display.move(m_window, to);
        m_display.release(m_window, to);
        break;
    }
    case Input::Kind::Key:
        // Modifiers go to the display alone; for the model Shift+Tab is the same as Tab. A key
        // that falls to the default case leaves the model unchanged, so the next check requires
        // the program to have ignored it too.
        switch (input.key) {
        case ui::Key::Tab:
            m_model.tab();
            break;
        case ui::Key::Right:
        case ui::Key::Down:
            m_model.move_focus(+1);
            break;
        case ui::Key::Left:
        case ui::Key::Up:
            m_model.move_focus(-1);
            break;
        case ui::Key::Space:
            m_model.space();
            break;
        default:
            break;
        }
        m_display.type_key(input.key, input.modifiers);
        break;
    // Exposing, resizing and scrolling leave the model as it is but can redraw or shift any part
    // of the window, so the next check has to compare every area in full.
    case Input::Kind::Expose:
        m_display.expose(m_window);
        mark_all_changed();
        break;
    case Input::Kind::Resize:
        m_display.resize_client(m_window, input.size);
        mark_all_changed();
        break;
    case Input::Kind::Wheel:
        m_display.wheel(m_window, resolve(input.at), {0, input.notches});
        mark_all_changed();
        break;
    }
    // A pane whose reference is the same as before stays unflagged, and the next check merely
    // samples it.
    for (int number = 1; number <= 4; ++number) {
        if (m_model.pane(number) != before[std::size_t(number - 1)])
            mark_changed(number + 1);
    }
}

// ---- checks ------------------------------------------------------------------------------

std::optional<Failure> Driver::check(std::size_t boxes) {
    // The order matters. The later checks dereference `Form1`, so a missing window must be caught
    // first, and pane contents are read before the screen so that a wrong picture is reported as
    // such and not as a painting error. `boxes` is the total shown since the display was made, not
    // the number since the last check.
    if (!Form1 || !m_display.is_shown(m_window))
        return failure("window", "the window is gone");
    if (m_display.message_boxes().size() != boxes) {
        const auto& shown = m_display.message_boxes();
        return failure("message boxes",
                       std::to_string(shown.size()) + " boxes instead of " + std::to_string(boxes) +
                           (shown.empty() ? "" : ", the last: " + shown.back().text));
    }
    if (auto failed = check_selector())
        return failed;
    for (int number = 1; number <= 4; ++number) {
        // A pane that has just changed gets 64 sampled pixels, an unchanged one 8.
        if (auto failed = check_pane_data(number, m_changed[std::size_t(number + 1)] ? 64 : 8))
            return failed;
    }
    for (int area = 0; area < area_count; ++area) {
        if (auto failed = check_area(area, m_changed[std::size_t(area)]))
            return failed;
    }
    // Reached once all areas have passed; a failure above leaves the flags set.
    m_changed.fill(false);
    if (auto failed = check_marks())
        return failed;
    return check_objects();
}

std::optional<Failure> Driver::check_everything(std::size_t boxes) {
    // Compares areas in full and takes the larger number of samples, whatever the inputs touched.
    mark_all_changed();
    return check(boxes);
}

// Compares the group's own state with the model, without looking at the screen. With nothing
// marked the model gives -1, which equals no index, so the loop then requires all four items to be
// unmarked.
std::optional<Failure> Driver::check_selector() const {
    const vcl::TRadioGroup& group = *Form1->RadioGroup1;
    if (group.ItemIndex() != m_model.marked())
        return failure("ItemIndex", "ItemIndex is " + std::to_string(group.ItemIndex()));
    const auto buttons = group.Buttons();
    // The loop below indexes four buttons, so a wrong count has to end the check here.
    if (buttons.size() != std::size_t(item_count))
        return failure("items", std::to_string(buttons.size()) + " items");
    int focused = no_item;
    for (int i = 0; i < item_count; ++i) {
        if (buttons[std::size_t(i)]->Checked() != (i == m_model.marked()))
            return failure("marks", "item " + std::to_string(i) + " is " +
                                        (buttons[std::size_t(i)]->Checked() ? "" : "not ") +
                                        "marked");
        if (buttons[std::size_t(i)]->Focused())
            focused = i;
    }
    if (focused != m_model.focused())
        return failure("focus", "the focus is on item " + std::to_string(focused));
    if (m_onclick_calls != m_model.clicks())
        return failure("OnClick", "OnClick ran " + std::to_string(m_onclick_calls) + " times");
    return std::nullopt;
}

// What the picture holds, read back through its canvas: a mask given to the canvas is what
// the pane holds and shows.
std::optional<Failure> Driver::check_pane_data(int number, int samples) {
    TImage& image = pane(number + 1);
    vcl::TGraphic* graphic = image.Picture().Graphic();
    // No graphic and an empty graphic both count as an empty pane.
    const bool holds = graphic && !graphic->Empty();
    const PictureRef& expected = m_model.pane(number);
    const std::string name = "pane " + std::to_string(number) + " holds";
    if (holds != bool(expected))
        return failure(name, holds ? "it holds a picture" : "it is empty");
    // Both sides are empty here and `graphic` may be null, so this return has to come before its
    // size is read.
    if (!expected)
        return std::nullopt;
    if (graphic->Width() != expected->width() || graphic->Height() != expected->height())
        return failure(name, "it holds a picture of " + std::to_string(graphic->Width()) + "x" +
                                 std::to_string(graphic->Height()));
    // The cast is unchecked: it relies on a result pane holding no kind of graphic but a bitmap.
    vcl::TCanvas& canvas = static_cast<vcl::TBitmap*>(graphic)->Canvas();
    std::uniform_int_distribution<int> x_of(0, expected->width() - 1);
    std::uniform_int_distribution<int> y_of(0, expected->height() - 1);
    // The first sample is the top left corner in each call; the others are drawn at random and may
    // repeat.
    for (int i = 0; i < samples; ++i) {
        const int x = i == 0 ? 0 : x_of(m_random);
        const int y = i == 0 ? 0 : y_of(m_random);
        const Rgb got = rgb_of(canvas.Pixels(x, y));
        if (got != expected->at(x, y))
            return failure(name, "its pixel " + point(x, y) + " is " + hex(pixel_of(got)) +
                                     " instead of " + hex(pixel_of(expected->at(x, y))));
    }
    return std::nullopt;
}

// An area is a pane's rectangle as it is and as it was at the start, with its digit's
// rectangle and its picture's: the picture shows where there is one, the digit where the
// picture does not cover it, and the window's colour everywhere else.
const Driver::AreaImage& Driver::expected_area(int area) {
    // Returns the pixels an area should show, in form coordinates, built on first need and kept
    // for later checks. Keeping the pane's starting rectangle in the region means that remains of
    // a pane that moved or shrank are still looked at.
    const TImage& image = pane(area);
    const Picture* picture = content(area).get();
    const int number = area - 1;
    const ui::Rect picture_rect =
        picture ? ui::Rect{image.Left(), image.Top(), picture->width(), picture->height()}
                : ui::Rect{};
    const ui::Rect digit = number >= 1 ? rect_of(digit_label(number)) : ui::Rect{};
    const ui::Rect region =
        m_start_rects[std::size_t(area)].united(rect_of(image)).united(digit).united(picture_rect);
    // Holds what can differ between two calls: the picture and the rectangles. The digits' pixels,
    // the window's colour and the text colour are fixed once `learn` has run, so they need no
    // place here; anything else that comes to affect the pixels must be added, or a stale image is
    // returned.
    const AreaKey key{area,
                      picture,
                      {region.x, region.y, region.width, region.height, picture_rect.x,
                       picture_rect.y, picture_rect.width, picture_rect.height, digit.x, digit.y,
                       digit.width, digit.height}};
    auto [it, added] = m_area_images.try_emplace(key);
    if (!added)
        return it->second;
    AreaImage& made = it->second;
    made.region = region;
    made.picture_rect = picture_rect;
    made.digit = digit;
    made.pixels.reserve(std::size_t(region.width) * std::size_t(region.height));
    const Rgb text = m_model.window_text();
    // Stored row by row from the region's top left corner, the layout `check_area` relies on. The
    // recorded digits use the same layout: in a digit at (10, 20) that is 16 wide, the pixel (13,
    // 22) is entry 2 * 16 + 3 = 35.
    for (int y = region.y; y < region.bottom(); ++y) {
        for (int x = region.x; x < region.right(); ++x) {
            const ui::Point q{x, y};
            if (picture_rect.contains(q))
                made.pixels.push_back(
                    pixel_of(shown_pixel(*picture, x - picture_rect.x, y - picture_rect.y, text)));
            else if (digit.contains(q))
                made.pixels.push_back(m_digits[std::size_t(number - 1)][std::size_t(
                    (y - digit.y) * digit.width + (x - digit.x))]);
            else
                made.pixels.push_back(m_window_colour);
        }
    }
    return made;
}

std::optional<Failure> Driver::check_area(int area, bool whole) {
    const int number = area - 1;
    // The digit's pixels were recorded for its starting rectangle; with another size,
    // `expected_area` would pick the wrong entries, so this comes before it.
    if (number >= 1 && rect_of(digit_label(number)) != m_digit_rects[std::size_t(number - 1)])
        return failure("digit moved", "digit " + std::to_string(number) + " moved");
    const AreaImage& expected = expected_area(area);
    const ObservedDisplay::Screen& shown = screen();
    const ui::Point origin = -Form1->top_level()->scroll_offset();
    // The part of the region on view, in screen coordinates. Cutting it to the view and to the
    // observed screen keeps the pixel lookups below within both buffers.
    const ui::Rect visible = expected.region.translated(origin).intersected(
        Form1->top_level()->view_rect().intersected({0, 0, shown.width, shown.height}));
    // An area scrolled out of sight passes. The random ranges further down also need at least one
    // pixel in each direction.
    if (visible.is_empty())
        return std::nullopt;
    // Goes back from the screen to the stored image by taking away the scroll origin, then the
    // region's corner. With origin (0, -30) and a region at (8, 100), the screen pixel (10, 75) is
    // column 10 - 0 - 8 = 2 and row 75 + 30 - 100 = 5.
    const auto wanted = [&](int x, int y) {
        return expected.pixels[std::size_t(y - origin.y - expected.region.y) *
                                   std::size_t(expected.region.width) +
                               std::size_t(x - origin.x - expected.region.x)];
    };
    int wrong = 0;
    std::optional<Failure> first;
    // Counts each mismatch but builds a message for the first alone, placed relative to the area's
    // corner. Sampled pixels can repeat, so the count is exact when the whole area is compared and
    // approximate otherwise.
    const auto compare = [&](int x, int y) {
        const std::uint32_t want = wanted(x, y);
        const std::uint32_t got = shown.at(x, y);
        if (got == want)
            return;
        ++wrong;
        if (first)
            return;
        const ui::Point q{x - origin.x, y - origin.y};
        const char* part = expected.picture_rect.contains(q) ? " (picture)"
                           : expected.digit.contains(q)      ? " (digit)"
                                                             : " (background)";
        first = failure(std::string("screen ") + area_name(area),
                        std::string(area_name(area)) + " shows " + hex(got) + " at " +
                            point(q.x - expected.region.x, q.y - expected.region.y) +
                            " of its area instead of " + hex(want) + part);
    };
    // Row by row, pixel by pixel only where a row differs.
    const auto compare_rows = [&](const ui::Rect& rows) {
        // `rows` must lie inside `visible`: the row pointers are computed without a bounds test of
        // their own.
        for (int y = rows.y; y < rows.bottom(); ++y) {
            const std::uint32_t* got =
                &shown.pixels[std::size_t(y) * std::size_t(shown.width) + std::size_t(rows.x)];
            const std::uint32_t* want =
                &expected.pixels[std::size_t(y - origin.y - expected.region.y) *
                                     std::size_t(expected.region.width) +
                                 std::size_t(rows.x - origin.x - expected.region.x)];
            if (std::equal(got, got + rows.width, want))
                continue;
            for (int x = rows.x; x < rows.right(); ++x)
                compare(x, y);
        }
    };
    if (whole) {
        compare_rows(visible);
    } else {
        // For an unchanged area the digit's visible part is compared in full, and 24 random pixels
        // stand for the whole. A and Fond have no digit, so the samples are their entire check.
        compare_rows(expected.digit.translated(origin).intersected(visible));
        std::uniform_int_distribution<int> x_of(visible.x, visible.right() - 1);
        std::uniform_int_distribution<int> y_of(visible.y, visible.bottom() - 1);
        for (int i = 0; i < 24; ++i)
            compare(x_of(m_random), y_of(m_random));
    }
    if (first)
        first->detail += "; " + std::to_string(wrong) + " pixels differ";
    return first;
}

// The dot of the marked item, and the plain mark of the others, at the mark's middle pixel.
std::optional<Failure> Driver::check_marks() const {
    const ObservedDisplay::Screen& shown = screen();
    const auto buttons = Form1->RadioGroup1->Buttons();
    for (int i = 0; i < item_count; ++i) {
        const ui::Window& window = *buttons[std::size_t(i)]->window();
        const int height = buttons[std::size_t(i)]->Height();
        // The round mark at the left of each band, as large as the window system draws it.
        const int mark = ui::WindowSystem::the().metrics().radio_mark;
        // The mark is centred vertically in its band: with a band 25 high and a mark of 13, the
        // middle is 6 across and (25 - 13) / 2 + 6 = 12 down.
        const ui::Point middle =
            window.origin_in_framebuffer() + ui::Point{mark / 2, (height - mark) / 2 + mark / 2};
        // A mark that is hidden or off the screen is passed over, not failed; the bounds tests
        // also protect the lookup below.
        if (!window.clip_in_framebuffer().contains(middle) || middle.x >= shown.width ||
            middle.y >= shown.height)
            continue;
        const std::uint32_t want =
            i == m_model.marked() ? pixel_of(m_model.window_text()) : m_mark_colour;
        const std::uint32_t got = shown.at(middle.x, middle.y);
        if (got != want)
            return failure("mark on screen", "the mark of item " + std::to_string(i) + " shows " +
                                                 hex(got) + " instead of " + hex(want));
    }
    return std::nullopt;
}

std::optional<Failure> Driver::check_objects() {
    const PictureRef& pane1 = m_model.pane(1);
    // While pane 1 holds a monochrome mask, its canvas owns a mask surface, which accounts for one
    // more device context and one more bitmap.
    const std::size_t mask = pane1 && pane1->mono ? 1 : 0;
    const std::size_t contexts = gdi::live_objects(gdi::ObjectKind::DeviceContext);
    if (contexts != m_base_contexts + mask)
        return failure("objects", std::to_string(contexts) + " contexts alive instead of " +
                                      std::to_string(m_base_contexts + mask));

    // A and Fond hold one bitmap each at the start; every other distinct set of pixels is one
    // more.
    std::vector<const vcl::TBitmap*> bitmaps;
    for (int area = 0; area < area_count; ++area) {
        const vcl::TGraphic* graphic = pane(area).Picture().Graphic();
        if (graphic && !graphic->Empty())
            bitmaps.push_back(static_cast<const vcl::TBitmap*>(graphic));
    }
    // Panes may share one set of pixels, so a bitmap counts when it shares with none of those
    // before it. Three bitmaps of which the third shares with the first give 2.
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        bool shared = false;
        for (std::size_t j = 0; j < i && !shared; ++j)
            shared = bitmaps[i]->shares_pixels_with(*bitmaps[j]);
        distinct += shared ? 0 : 1;
    }
    // The base count already includes A and Fond, and so does `distinct`, hence the 2 taken off.
    // From a base of 10, a mask in pane 1 gives 10 - 2 + 3 + 1 = 12.
    const std::size_t want_bitmaps = m_base_bitmaps - 2 + distinct + mask;
    const std::size_t live_bitmaps = gdi::live_objects(gdi::ObjectKind::Bitmap);
    if (live_bitmaps != want_bitmaps)
        return failure("objects", std::to_string(live_bitmaps) + " bitmaps alive instead of " +
                                      std::to_string(want_bitmaps) + " (" +
                                      std::to_string(distinct) + " distinct pictures)");

    // Brushes and fonts are made on first use by every canvas and kept while it lives: each
    // picture's and each pane's (six each) and each item's (four) may hold one of each, once
    // it has drawn, and which of them hold one at the start depends on what the first paint
    // left selected. More than that is a leak; what a leak of one object per step looks like
    // crosses this within a few dozen inputs, and the end of the run checks that every object
    // went back.
    constexpr std::size_t canvases = 2 * area_count + item_count;
    // An upper limit, unlike the exact counts above. The allowance is 2 * 6 + 4 = 16, so with 5
    // brushes at the start 21 pass and 22 fail.
    const std::size_t brushes = gdi::live_objects(gdi::ObjectKind::Brush);
    const std::size_t fonts = gdi::live_objects(gdi::ObjectKind::Font);
    if (brushes > m_base_brushes + canvases || fonts > m_base_fonts + canvases)
        return failure("objects", std::to_string(brushes) + " brushes and " +
                                      std::to_string(fonts) + " fonts alive, " +
                                      std::to_string(m_base_brushes) + " and " +
                                      std::to_string(m_base_fonts) + " at the start");
    return std::nullopt;
}

// ---- the run -----------------------------------------------------------------------------

DrivenRun run_driven(const SessionConfig& config, const DriverStep& step, const StartHooks& hooks) {
    DrivenRun run;
    // System colours outlive a run, so this is set before the program starts and reset after it
    // ends; otherwise the next run would inherit the colour.
    gdi::set_system_colour(COLOR_WINDOWTEXT, config.window_text);
    // Counted before the display, the driver and the program exist, so anything they create and
    // keep shows up as a difference at the end.
    run.objects_before = gdi::live_objects();
    ui::HeadlessBackend display;
    display.set_dpi(config.dpi);
    // Declared after `display`, on which it is built, and so destroyed before it.
    auto observed = std::make_unique<ObservedDisplay>(display);
    ObservedDisplay* const observed_display = observed.get();
    Driver driver(config, display, *observed);

    // Moves forward from one idle call to the next, in the order given; a failure at the start
    // goes from Learning straight to Closing.
    enum class Phase { Shown, Learning, Running, Closing } phase = Phase::Shown;
    std::optional<Failure> failure;
    // The phase changes before the request, so that an idle call arriving while the window closes
    // gives no further input and asks for no second close.
    const auto close = [&] {
        phase = Phase::Closing;
        display.request_close(driver.window());
    };
    display.set_idle_handler([&] {
        switch (phase) {
        // Stays in this phase, doing nothing, for as long as the main window is not on show.
        case Phase::Shown: {
            // A failed start shows its box with no window to drive.
            if (!Form1 || !Form1->top_level() || !display.is_shown(Form1->top_level()->id()))
                return;
            if (hooks.when_shown)
                hooks.when_shown(observed_display->screen(Form1->top_level()->id()));
            // Everything in view, so that every digit can be seen once.
            ui::TopLevelWindow& window = *Form1->top_level();
            // `learn` must not run in this same call: returning first lets the program handle the
            // new size and repaint, and the digits are then read from the finished picture.
            display.resize_client(window.id(), window.content_extent());
            phase = Phase::Learning;
            return;
        }
        case Phase::Learning:
            // Learning ends with a check of its own. If it fails, the window is closed without a
            // single call to `step`; otherwise the first step follows within the same idle call.
            driver.learn();
            failure = driver.failure_at_start();
            phase = Phase::Running;
            if (failure)
                return close();
            [[fallthrough]];
        case Phase::Running:
            // A step ends the run by returning false or by filling in `failure`. It may also ask
            // for the window to close and return true; if the program is still running afterwards,
            // it is simply called again.
            if (!step(driver, failure) || failure)
                close();
            return;
        case Phase::Closing:
            return;
        }
    });
    // The last run's form is gone; a start that fails before making one must not see it.
    Form1 = nullptr;
    if (hooks.before_start)
        hooks.before_start();
    // Returns when the program has ended: the driving above takes place inside this call, through
    // the idle handler. The observer is passed as a plain pointer, so `observed` keeps ownership
    // and must live until then.
    run.exit_code = vcl::run_program(
        *observed,
        {.program_path = "/usr/bin/Transparent-Bitmap.x86", .message_box_observer = observed.get()},
        app::program);
    gdi::reset_system_colours();
    run.boxes = display.message_boxes();
    // The display and the driver are still alive here, so a graphics object held by either would
    // count as one the program failed to give back.
    run.objects_after = gdi::live_objects();
    run.failure = std::move(failure);
    return run;
}

} // namespace reliability
