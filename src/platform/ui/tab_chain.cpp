/*
 * Lists the reachable windows below the root afresh on each call, then searches that list in a
 * circle from the given window, so changes to the tree between calls need no bookkeeping.
 */
#include "tab_chain.h"

#include "window.h"

#include <algorithm>
#include <vector>

namespace ui {
namespace {

void collect(Window& parent, std::vector<Window*>& out) {
    for (Window* child : parent.children_in_tab_order()) {
        if (!child->is_visible() || !child->is_enabled())
            continue;
        out.push_back(child);
        collect(*child, out);
    }
}

} // namespace

Window* next_tab_stop(Window& root, const Window* from, TabDirection direction) {
    if (!root.is_visible_in_tree() || !root.is_enabled_in_tree())
        return nullptr;
    std::vector<Window*> order;
    collect(root, order);
    if (direction == TabDirection::Backward)
        std::reverse(order.begin(), order.end());
    const auto start = std::find(order.begin(), order.end(), from);
    // Search from just after `from` to the end, then from the beginning round to it.
    const auto after = start == order.end() ? order.begin() : start + 1;
    const auto is_stop = [](const Window* w) { return w->is_tab_stop(); };
    if (auto it = std::find_if(after, order.end(), is_stop); it != order.end())
        return *it;
    // This range ends with `from` itself, so a lone tab stop gets itself back; it is empty where
    // `from` was not in the list.
    if (auto it = std::find_if(order.begin(), after, is_stop); it != after)
        return *it;
    return nullptr;
}

} // namespace ui
