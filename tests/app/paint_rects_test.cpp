// What a step puts on the screen. A click repaints and presents only what it changed: the pane
// the step wrote, the panes it emptied that held a picture, and the selector items whose mark
// or focus moved; a click on the marked item changes no pane. Anything more (a whole-window
// repaint, a pane repainted though it stayed empty) costs the user time on every click; anything
// less leaves a stale pane or mark.

#include "Unit1.h"
#include "platform/ui/window.h"
#include "support/headless_program.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace app::test {
namespace {

using ui::Rect;

// The result panes 1 to 4 as the stored description places them.
const Rect panes[] = {
    {208, 184, 192, 192}, {8, 384, 192, 192}, {208, 384, 192, 192}, {408, 384, 192, 192}};

// The middle of item k's band, in the window's client coordinates.
ui::Point item_point(int k) {
    return {16 + 290, 32 + 17 + 35 * k};
}

Rect item_rect(int k) {
    const ui::Window* item = Form1->RadioGroup1->Buttons()[std::size_t(k)]->window();
    return Rect::at(item->origin_in_framebuffer(), item->size());
}

// The client pixels a run of presentations put on the screen.
class Presented {
public:
    explicit Presented(const std::vector<ui::HeadlessBackend::Presentation>& presentations) {
        for (const auto& presentation : presentations)
            for (const Rect& rect : presentation.rects) {
                m_rects.push_back(rect);
                const Rect r = rect.intersected(m_bounds);
                for (int y = r.y; y < r.bottom(); ++y)
                    for (int x = r.x; x < r.right(); ++x)
                        m_pixels[index(x, y)] = true;
            }
    }

    [[nodiscard]] bool is_empty() const { return m_rects.empty(); }
    [[nodiscard]] bool covers(const Rect& rect) const {
        return count(rect) == std::size_t(rect.width) * std::size_t(rect.height);
    }
    [[nodiscard]] bool touches(const Rect& rect) const { return count(rect) > 0; }
    // Whether every presented pixel lies in one of `allowed`.
    [[nodiscard]] bool lies_within(const std::vector<Rect>& allowed) const {
        std::size_t inside = 0;
        std::vector<bool> seen(m_pixels.size());
        for (const Rect& rect : allowed) {
            const Rect r = rect.intersected(m_bounds);
            for (int y = r.y; y < r.bottom(); ++y)
                for (int x = r.x; x < r.right(); ++x)
                    if (m_pixels[index(x, y)] && !seen[index(x, y)]) {
                        seen[index(x, y)] = true;
                        ++inside;
                    }
        }
        return inside == std::size_t(std::count(m_pixels.begin(), m_pixels.end(), true));
    }

    [[nodiscard]] std::string describe() const {
        std::ostringstream text;
        text << "presented:";
        for (const Rect& r : m_rects)
            text << " (" << r.x << "," << r.y << "," << r.width << "," << r.height << ")";
        return text.str();
    }

private:
    [[nodiscard]] std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(m_bounds.width) + std::size_t(x);
    }
    [[nodiscard]] std::size_t count(const Rect& rect) const {
        std::size_t n = 0;
        const Rect r = rect.intersected(m_bounds);
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                n += m_pixels[index(x, y)];
        return n;
    }

    Rect m_bounds{0, 0, 612, 587};
    std::vector<bool> m_pixels = std::vector<bool>(std::size_t(612) * 587);
    std::vector<Rect> m_rects;
};

struct Click {
    const char* name;
    int item;                    // the item clicked
    std::vector<int> panes;      // the panes (1 to 4) whose pixels the step changes
    std::vector<int> moved_from; // the items whose mark or focus the click takes away
};

// From the start, in the order a user goes: each step writes its pane, and step 1 after step
// 4 also empties panes 2 to 4. Emptying a pane that is already empty changes no pixel.
const Click clicks[] = {
    {"step 1 from the start", 0, {1}, {}},
    {"step 2", 1, {2}, {0}},
    {"step 3", 2, {3}, {1}},
    {"step 4", 3, {4}, {2}},
    {"step 1 again, emptying panes 2 to 4", 0, {1, 2, 3, 4}, {3}},
};

// Checks what the click before put on the screen.
void check(const Click& click, const ui::HeadlessBackend& display) {
    ASSERT_EQ(Form1->RadioGroup1->ItemIndex(), click.item) << click.name;
    const Presented presented(display.presentations());
    std::vector<Rect> allowed = {item_rect(click.item)};
    EXPECT_TRUE(presented.touches(item_rect(click.item)))
        << click.name << ": the new mark is not on the screen; " << presented.describe();
    for (int k : click.moved_from) {
        allowed.push_back(item_rect(k));
        EXPECT_TRUE(presented.touches(item_rect(k)))
            << click.name << ": item " << k << " still shows its mark; " << presented.describe();
    }
    for (int pane : click.panes) {
        allowed.push_back(panes[pane - 1]);
        EXPECT_TRUE(presented.covers(panes[pane - 1]))
            << click.name << ": pane " << pane << " is not all on the screen; "
            << presented.describe();
    }
    EXPECT_TRUE(presented.lies_within(allowed))
        << click.name << ": more than the changes went out; " << presented.describe();
}

TEST(StepRepaint, PresentsOnlyThePanesAndItemsThatChanged) {
    std::vector<Step> script;
    const Click* previous = nullptr;
    for (const Click& click : clicks) {
        script.push_back([&click, previous](ui::HeadlessBackend& display) {
            if (previous)
                check(*previous, display);
            display.clear_presentations();
            display.click(main_window(), item_point(click.item));
        });
        previous = &click;
    }
    // Then the marked item again: no step runs and no pane repaints. The item itself may,
    // since it looks pushed while the button is down.
    script.push_back([previous](ui::HeadlessBackend& display) {
        check(*previous, display);
        display.clear_presentations();
        display.click(main_window(), item_point(previous->item));
    });
    script.push_back([previous](ui::HeadlessBackend& display) {
        const Presented presented(display.presentations());
        EXPECT_TRUE(presented.lies_within({item_rect(previous->item)}))
            << "the marked item again: " << presented.describe();
        display.request_close(main_window());
    });

    EXPECT_EQ(run_program(script).exit_code, 0);
}

} // namespace
} // namespace app::test
