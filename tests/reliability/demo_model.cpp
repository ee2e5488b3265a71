/*
 * Moves the selector and the panes as the inputs dictate, and puts the state into words for
 * failure messages. Keys and clicks that choose an item come down to `choose`, which marks it,
 * counts the click and, while steps are on, has `run_step` fill one pane from the stored pictures
 * and the panes filled before. `describe` names a pane's content by computing the usual formulas
 * again and looking for a match.
 */
#include "demo_model.h"

#include <cstdio>

namespace reliability {

void DemoModel::choose(int item) {
    // Choosing the marked item again counts no click and runs no step. `space` relies on the other
    // test: with no focus it passes `no_item`.
    if (item == no_item || item == m_marked)
        return;
    m_marked = item;
    ++m_clicks;
    if (m_run_steps)
        run_step(item + 1);
}

void DemoModel::move_focus(int step) {
    if (m_focus == no_item)
        return;
    // Adding `item_count` keeps the left side of % from going negative: from item 0, a step of -1
    // gives (0 - 1 + 4) % 4 = 3.
    m_focus = (m_focus + step + item_count) % item_count;
    choose(m_focus);
}

void DemoModel::tab() {
    if (m_marked != no_item)
        m_focus = m_marked;
}

void DemoModel::space() {
    choose(m_focus);
}

void DemoModel::run_step(int step) {
    const Sources& sources = stored_sources();
    const auto empty_from = [&](int first) {
        for (int number = first; number <= 4; ++number)
            set_pane(number, nullptr);
    };
    // Items can be chosen in any order, so a pane read here may be empty and reach the formula as
    // a null pointer. Steps 1 to 3 also empty the panes after their own: step 2 run again clears
    // panes 3 and 4.
    switch (step) {
    case 1:
        set_pane(1, mask_of(*sources.a));
        empty_from(2);
        break;
    case 2:
        set_pane(2, cut_hole(*sources.fond, pane(1).get(), m_text));
        empty_from(3);
        break;
    case 3:
        set_pane(3, prepare_picture(*sources.a, pane(1).get(), m_text));
        empty_from(4);
        break;
    case 4:
        set_pane(4, fill_hole(pane(2).get(), pane(3).get(), m_text));
        break;
    default:
        break;
    }
}

std::string DemoModel::content_name(const PictureRef& picture) const {
    if (!picture)
        return "-";
    const Sources& sources = stored_sources();
    const PictureRef mask = mask_of(*sources.a);
    const PictureRef cut = cut_hole(*sources.fond, mask.get(), m_text);
    const PictureRef prepared = prepare_picture(*sources.a, mask.get(), m_text);
    // The members are references, and the pictures made inside the braces live as long as `names`
    // because this is aggregate initialisation; a constructor on the struct would leave them
    // dangling.
    const struct {
        const PictureRef& known;
        const char* name;
    } names[] = {
        {sources.a, "A"},
        {sources.fond, "Fond"},
        {mask, "mask"},
        {cut, "Fond&mask"},
        {prepared, "A&~mask"},
        {fill_hole(cut.get(), prepared.get(), m_text), "composite"},
        {fill_hole(cut.get(), sources.a.get(), m_text), "Fond&mask|A"},
        {fill_hole(sources.fond.get(), prepared.get(), m_text), "Fond|A&~mask"},
        {fill_hole(sources.fond.get(), sources.a.get(), m_text), "Fond|A"},
    };
    for (const auto& [known, name] : names) {
        if (known == picture)
            return name;
    }
    // '#', 16 hex digits and the terminating zero take 18 of the 32 characters.
    char hash[32];
    std::snprintf(hash, sizeof hash, "#%016llx", static_cast<unsigned long long>(picture->hash));
    return hash;
}

std::string DemoModel::describe() const {
    std::string text = "ItemIndex " + std::to_string(m_marked) + ", focus " +
                       std::to_string(m_focus) + ", OnClick " + std::to_string(m_clicks) +
                       ", panes";
    for (int number = 1; number <= 4; ++number)
        text += " " + std::to_string(number) + "=" + content_name(pane(number));
    return text;
}

} // namespace reliability
