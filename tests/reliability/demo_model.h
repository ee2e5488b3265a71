#pragma once

// What the demonstration must be in after any input: the selector (the marked item, the
// focused item, how many times OnClick ran) and what each result pane holds. It knows nothing
// of where things are on the screen: the caller says what an input touched.

#include "reference_pictures.h"

#include <array>
#include <string>

namespace reliability {

inline constexpr int item_count = 4;
inline constexpr int no_item = -1;

class DemoModel {
public:
    explicit DemoModel(Rgb window_text) : m_text(window_text) {}

    // The user chose an item (a click released on the band it was pressed on, a space bar
    // released on it, the focus moved onto it by a key): an unmarked one is marked, and the
    // step it names runs.
    void choose(int item);
    // The focus went to an item; keys that move it also choose (`choose` is separate).
    void focus(int item) { m_focus = item; }
    // Arrow keys: forwards or backwards with wrap-around from the focused item, which is then
    // chosen; nothing while no item has the focus.
    void move_focus(int step);
    // Tab and Shift+Tab: to the marked item, the only tab stop; nothing while none is marked.
    void tab();
    // Space released: chooses the focused item.
    void space();

    // Runs step `step` (1 to 4) on the panes, as OnClick does.
    void run_step(int step);

    // While one lives, a choice marks its item and counts as a click but runs no step: for a
    // test that says itself what a step leaves in the panes.
    class Stepping {
    public:
        Stepping(DemoModel& model, bool on) : m_model(model), m_was(model.m_run_steps) {
            model.m_run_steps = on;
        }
        ~Stepping() { m_model.m_run_steps = m_was; }
        Stepping(const Stepping&) = delete;
        Stepping& operator=(const Stepping&) = delete;

    private:
        DemoModel& m_model;
        bool m_was;
    };

    [[nodiscard]] int marked() const { return m_marked; }
    [[nodiscard]] int focused() const { return m_focus; }
    [[nodiscard]] int clicks() const { return m_clicks; }
    // Result pane 1 to 4; nullptr while empty.
    [[nodiscard]] const PictureRef& pane(int number) const {
        return m_panes[std::size_t(number - 1)];
    }
    void set_pane(int number, PictureRef picture) {
        m_panes[std::size_t(number - 1)] = std::move(picture);
    }
    [[nodiscard]] Rgb window_text() const { return m_text; }
    // One line naming the selector's state and each pane's content.
    [[nodiscard]] std::string describe() const;
    // Short name of what a pane holds: "-" when empty, else a name of the formula when the
    // content is one of the usual ones, else its hash.
    [[nodiscard]] std::string content_name(const PictureRef&) const;

private:
    Rgb m_text;
    int m_marked = no_item;
    int m_focus = no_item;
    int m_clicks = 0;
    bool m_run_steps = true;
    std::array<PictureRef, 4> m_panes;
};

} // namespace reliability
