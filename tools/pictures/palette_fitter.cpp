/*
 * Keeps a map from each colour to the pixels that have it, and recolours pixels until the number
 * of keys meets a target. Crowded colours are thinned first, since that can itself add colours;
 * then rare colours are merged away if there are too many, or single pixels split off if there are
 * too few. Each recolouring goes through move, which keeps image and map in step. Ties are settled
 * by map order, list position and step order, without randomness.
 */
#include "palette_fitter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>

namespace pictures {
namespace {

// Colour steps sorted by length, so the first usable one is the least visible change.
std::vector<std::array<int, 3>> colour_steps() {
    std::vector<std::array<int, 3>> steps;
    for (int dr = -2; dr <= 2; ++dr) {
        for (int dg = -2; dg <= 2; ++dg) {
            for (int db = -2; db <= 2; ++db) {
                if (dr != 0 || dg != 0 || db != 0) {
                    steps.push_back({dr, dg, db});
                }
            }
        }
    }
    // A stable sort keeps steps of equal length in loop order; otherwise the choice among them
    // could differ between standard libraries, and the picture with it.
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) {
        return a[0] * a[0] + a[1] * a[1] + a[2] * a[2] < b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
    });
    return steps;
}

int colour_distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// A colour is a key of m_users exactly while a fitted pixel has it, so the map's size is the
// distinct count. Each pixel must be listed only once, and pixels outside the list are neither
// counted nor changed.
class PaletteFitter {
public:
    PaletteFitter(Image& image, const std::vector<int>& pixels, PaletteRules rules)
        : m_image(image), m_rules(std::move(rules)), m_pinned(image.size(), 0) {
        for (const int p : m_rules.pinned) {
            m_pinned[std::size_t(p)] = 1;
        }
        for (const int p : pixels) {
            m_users[m_image.at(std::size_t(p))].push_back(p);
        }
    }

    PaletteReport fit(int target) {
        PaletteReport report;
        report.distinct_before = int(m_users.size());
        report.spread = spread_crowded_colours();
        // A merge removes exactly one key and a split adds exactly one, so neither loop can
        // overshoot the target. A false return ends the loop short of it.
        while (int(m_users.size()) > target && merge_rarest()) {
            ++report.merged;
        }
        while (int(m_users.size()) < target && split_largest()) {
            ++report.split;
        }
        return report;
    }

private:
    bool movable(int p) const { return m_pinned[std::size_t(p)] == 0; }

    bool all_movable(const std::vector<int>& pixels) const {
        return std::all_of(pixels.begin(), pixels.end(), [&](int p) { return movable(p); });
    }

    void move(int p, Rgb to) {
        auto& from = m_users[m_image.at(std::size_t(p))];
        from.erase(std::find(from.begin(), from.end(), p));
        // An empty entry would still count as a colour. It must go before the pixel is
        // overwritten, because the old key is read from the image.
        if (from.empty()) {
            m_users.erase(m_image.at(std::size_t(p)));
        }
        m_image.at(std::size_t(p)) = to;
        m_users[to].push_back(p);
    }

    int users_of(Rgb c) const {
        // Uses find rather than the index operator, which would add a key for every colour merely
        // asked about.
        const auto it = m_users.find(c);
        return it == m_users.end() ? 0 : int(it->second.size());
    }

    // The nearest allowed colour, at most two steps per channel away, that `accept` takes.
    template <typename Accept>
    bool nearest_colour(Rgb c, Accept accept, Rgb& out) const {
        for (const auto& [dr, dg, db] : m_steps) {
            const int r = c.r + dr;
            const int g = c.g + dg;
            const int b = c.b + db;
            // Tested before narrowing to bytes, where 256 would wrap to 0.
            if (r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) {
                continue;
            }
            const Rgb candidate{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
            if (m_rules.allowed(candidate) && accept(candidate)) {
                out = candidate;
                return true;
            }
        }
        return false;
    }

    bool nearest_with_room(Rgb c, Rgb& out) const {
        return nearest_colour(
            c, [&](Rgb n) { return users_of(n) < m_rules.most_per_colour; }, out);
    }

    bool unused_neighbour(Rgb c, Rgb& out) const {
        return nearest_colour(
            c, [&](Rgb n) { return users_of(n) == 0; }, out);
    }

    int spread_crowded_colours() {
        int moved = 0;
        // Collected up front because move adds and erases keys, which would disturb a loop over
        // the map itself.
        std::vector<Rgb> crowded;
        for (const auto& [colour, pixels] : m_users) {
            if (int(pixels.size()) > m_rules.most_per_colour) {
                crowded.push_back(colour);
            }
        }
        for (const Rgb colour : crowded) {
            // Moving from odd list positions keeps the moved pixels apart from each other.
            while (users_of(colour) > m_rules.most_per_colour) {
                const auto& pixels = m_users.at(colour);
                int chosen = -1;
                for (std::size_t i = 1; i < pixels.size() && chosen < 0; i += 2) {
                    if (movable(pixels[i])) {
                        chosen = pixels[i];
                    }
                }
                Rgb to;
                if (chosen < 0 || !nearest_with_room(colour, to)) {
                    // Gives up on this colour only; it stays over the limit and the next crowded
                    // colour is tried.
                    break;
                }
                move(chosen, to);
                ++moved;
            }
        }
        return moved;
    }

    bool merge_rarest() {
        const std::vector<int>* rarest = nullptr;
        Rgb source;
        for (const auto& [colour, pixels] : m_users) {
            // A colour with a pinned pixel could not vanish, so it is passed over as a source,
            // though it may still be a target. The strict comparison keeps the first of equally
            // rare colours.
            if ((rarest == nullptr || pixels.size() < rarest->size()) && all_movable(pixels)) {
                rarest = &pixels;
                source = colour;
            }
        }
        if (rarest == nullptr) {
            return false;
        }
        const int moving = int(rarest->size());
        bool found = false;
        Rgb target;
        int best = 0;
        for (const auto& [colour, pixels] : m_users) {
            const int d = colour_distance(colour, source);
            // The target must have room for the whole group: with a limit of 146, three pixels can
            // only join a colour with at most 143. Distance is not limited to two steps here, and
            // the target is a colour already in use.
            if (colour != source && int(pixels.size()) + moving <= m_rules.most_per_colour &&
                (!found || d < best)) {
                found = true;
                best = d;
                target = colour;
            }
        }
        if (!found) {
            return false;
        }
        // Copied because move shrinks the list that rarest points to and erases it along with its
        // last pixel.
        const std::vector<int> pixels = *rarest;
        for (const int p : pixels) {
            move(p, target);
        }
        return true;
    }

    // Moves one pixel of the most used colour that has an unused allowed neighbour colour.
    bool split_largest() {
        std::vector<std::pair<Rgb, std::size_t>> by_use;
        for (const auto& [colour, pixels] : m_users) {
            // Moving the only pixel of a colour would trade one colour for another and leave the
            // count unchanged.
            if (pixels.size() >= 2) {
                by_use.emplace_back(colour, pixels.size());
            }
        }
        std::stable_sort(by_use.begin(), by_use.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [source, use] : by_use) {
            const std::vector<int>& pixels = m_users.at(source);
            int chosen = -1;
            // Searches from the middle of the list to its end, so five pixels start at position 2.
            // If all of those are pinned, the next most used colour gets its turn.
            for (std::size_t i = pixels.size() / 2; i < pixels.size() && chosen < 0; ++i) {
                if (movable(pixels[i])) {
                    chosen = pixels[i];
                }
            }
            Rgb fresh;
            if (chosen >= 0 && unused_neighbour(source, fresh)) {
                move(chosen, fresh);
                return true;
            }
        }
        return false;
    }

    Image& m_image;
    PaletteRules m_rules;
    // One flag per image pixel, indexed like the image, so that movable needs no search.
    std::vector<std::uint8_t> m_pinned;
    std::map<Rgb, std::vector<int>> m_users;
    std::vector<std::array<int, 3>> m_steps = colour_steps();
};

} // namespace

PaletteReport fit_palette(Image& image, const std::vector<int>& pixels, PaletteRules rules,
                          int target) {
    PaletteFitter fitter(image, pixels, std::move(rules));
    return fitter.fit(target);
}

} // namespace pictures
