#include "at_sign_counts.h"

#include "noise.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pictures {
namespace {

int count_around(const Parts& parts, int x, int y, bool figure) {
    int n = 0;
    for (const auto& [dx, dy] : kAround) {
        const bool is_fig = parts.contains(x + dx, y + dy) && is_figure(parts(x + dx, y + dy));
        n += is_fig == figure ? 1 : 0;
    }
    return n;
}

struct Edit {
    int x;
    int y;
    Part to;
    int score;
    std::uint32_t order;
};

// One pixel step along the boundary between the figure and one teal region (the surround or the
// counter). Growing fills notches first, shrinking takes off bumps first, so the outline stays as
// smooth as before; ties are broken by a hash so successive edits scatter along the outline.
// Every edit is checked to keep the figure in one piece and the counter enclosed.
class BoundaryEditor {
public:
    explicit BoundaryEditor(Parts& parts) : m_parts(parts) {}

    // Grows the figure into the region by one pixel; the new pixel takes the part `as`, or the
    // part of its neighbours when `as` is Teal.
    bool grow(bool into_counter, Part as) {
        const AtSignCensus before = take_census(m_parts);
        std::vector<Edit> edits;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (!in_region(before, x, y, into_counter)) {
                    continue;
                }
                const Part neighbour = neighbouring_part(x, y, as);
                if (neighbour != Part::Teal) {
                    edits.push_back(
                        {x, y, neighbour, count_around(m_parts, x, y, true), hash_point(x, y, 7)});
                }
            }
        }
        return apply_best(edits, before, [&](AtSignCensus& c, const Edit& e) {
            (into_counter ? c.counter : c.surround) -= 1;
            (e.to == Part::Marble ? c.marble : c.shadow) += 1;
        });
    }

    // Gives one figure pixel of part `part` that borders the region back to the region.
    bool shrink(bool into_counter, Part part) {
        const AtSignCensus before = take_census(m_parts);
        std::vector<Edit> edits;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (m_parts(x, y) == part && borders_region(before, x, y, into_counter)) {
                    edits.push_back({x, y, Part::Teal, count_around(m_parts, x, y, false),
                                     hash_point(x, y, 11)});
                }
            }
        }
        return apply_best(edits, before, [&](AtSignCensus& c, const Edit&) {
            (into_counter ? c.counter : c.surround) += 1;
            (part == Part::Marble ? c.marble : c.shadow) -= 1;
        });
    }

private:
    static bool in_region(const AtSignCensus& c, int x, int y, bool counter) {
        return c.teal.id(x, y) == (counter ? c.counter_id : c.surround_id);
    }

    bool borders_region(const AtSignCensus& c, int x, int y, bool counter) const {
        for (const auto& [dx, dy] : kSides) {
            if (m_parts.contains(x + dx, y + dy) && in_region(c, x + dx, y + dy, counter)) {
                return true;
            }
        }
        return false;
    }

    // The part a teal pixel would join: `wanted` if it touches that part, otherwise (when
    // `wanted` is Teal) whichever part touches it most; Teal if none qualifies.
    Part neighbouring_part(int x, int y, Part wanted) const {
        int marble = 0;
        int shadow = 0;
        for (const auto& [dx, dy] : kSides) {
            if (m_parts.contains(x + dx, y + dy)) {
                marble += m_parts(x + dx, y + dy) == Part::Marble ? 1 : 0;
                shadow += m_parts(x + dx, y + dy) == Part::Shadow ? 1 : 0;
            }
        }
        if (wanted == Part::Marble) {
            return marble > 0 ? Part::Marble : Part::Teal;
        }
        if (wanted == Part::Shadow) {
            return shadow > 0 ? Part::Shadow : Part::Teal;
        }
        if (marble + shadow == 0) {
            return Part::Teal;
        }
        return shadow >= marble ? Part::Shadow : Part::Marble;
    }

    template <typename Expect>
    bool apply_best(std::vector<Edit>& edits, const AtSignCensus& before, Expect expect) {
        // A total order, so every standard library sorts the candidates alike.
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
            if (a.score != b.score) {
                return a.score > b.score;
            }
            return a.order != b.order ? a.order < b.order : (a.y != b.y ? a.y < b.y : a.x < b.x);
        });
        for (const Edit& e : edits) {
            const Part old = m_parts(e.x, e.y);
            m_parts(e.x, e.y) = e.to;
            AtSignCensus wanted = before;
            expect(wanted, e);
            const AtSignCensus after = take_census(m_parts);
            if (after.well_formed && same_counts(after, wanted)) {
                return true;
            }
            m_parts(e.x, e.y) = old;
        }
        return false;
    }

    Parts& m_parts;
};

} // namespace

bool fit_at_sign_counts(Parts& parts, const AtSignTargets& targets, AtSignEdits& edits) {
    BoundaryEditor editor(parts);
    // Moves `current` to `target` one pixel at a time; `tally` records the signed change.
    auto fit = [](int current, int target, auto increase, auto decrease, int& tally) {
        for (; current != target; current += current < target ? 1 : -1) {
            if (!(current < target ? increase() : decrease())) {
                return false;
            }
            tally += current < target ? 1 : -1;
        }
        return true;
    };
    AtSignCensus c = take_census(parts);
    if (!c.well_formed) {
        return false;
    }
    // Giving figure pixels to the counter enlarges it; growing the figure into it shrinks it.
    const bool counter_ok = fit(
        c.counter, targets.counter,
        [&] { return editor.shrink(true, Part::Shadow) || editor.shrink(true, Part::Marble); },
        [&] { return editor.grow(true, Part::Teal); }, edits.counter);
    c = take_census(parts);
    const bool shadow_ok =
        counter_ok &&
        fit(
            c.shadow, targets.shadow, [&] { return editor.grow(false, Part::Shadow); },
            [&] { return editor.shrink(false, Part::Shadow); }, edits.shadow);
    c = take_census(parts);
    return shadow_ok &&
           fit(
               c.marble, targets.marble, [&] { return editor.grow(false, Part::Marble); },
               [&] { return editor.shrink(false, Part::Marble); }, edits.marble);
}

} // namespace pictures
