// make_pictures: draws the two pictures the demo ships with and writes them as 24-bit BMP files.
//
//   A.bmp     the source picture: a marble at sign with a drop shadow on a teal key colour
//   Fond.bmp  the background: crumpled brown packing paper
//
// Usage: make_pictures <output folder>
//
// The output is identical on every machine: all geometry, noise and shading is integer
// arithmetic driven by a private PRNG with fixed seeds. After drawing, the pixel counts the demo
// relies on are brought to their exact values by small edits along the shape boundaries and in
// the palettes, and every property is checked again on the encoded bytes before the program
// reports success.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 192;

// ------------------------------------------------------------------------------------------------
// Pixels and grids

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kTeal{0, 128, 128};

std::string to_string(Rgb c) {
    std::ostringstream out;
    out << '(' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ')';
    return out.str();
}

template <typename T>
class Grid {
public:
    Grid(int width, int height, T fill = T{})
        : width_(width), height_(height), cells_(std::size_t(width) * std::size_t(height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    T& operator()(int x, int y) { return cells_[index(x, y)]; }
    const T& operator()(int x, int y) const { return cells_[index(x, y)]; }
    T& at(std::size_t i) { return cells_[i]; }
    const T& at(std::size_t i) const { return cells_[i]; }
    std::size_t size() const { return cells_.size(); }

private:
    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(width_) + std::size_t(x);
    }

    int width_;
    int height_;
    std::vector<T> cells_;
};

using Image = Grid<Rgb>;

constexpr std::array<std::array<int, 2>, 4> kSides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<std::array<int, 2>, 8> kAround{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

// ------------------------------------------------------------------------------------------------
// Integer helpers, deterministic randomness and noise

std::int64_t div_floor(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t div_round(std::int64_t a, std::int64_t b) {
    return div_floor(2 * a + b, 2 * b);
}

std::int64_t isqrt(std::int64_t v) {
    std::int64_t r = 0;
    while ((r + 1) * (r + 1) <= v) {
        ++r;
    }
    return r;
}

int clamp_channel(std::int64_t v, int lo = 0, int hi = 255) {
    return int(std::clamp<std::int64_t>(v, lo, hi));
}

std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// SplitMix64 with helpers for the ranges the drawing code needs.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() { return mix64(state_ += 0x9E3779B97F4A7C15ull); }
    // Uniform enough for drawing purposes; inclusive bounds.
    int between(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }

private:
    std::uint64_t state_;
};

std::uint32_t hash_point(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    const std::uint64_t z = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^
                            std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
                            std::uint64_t(seed) * 0x165667B19E3779F9ull;
    return std::uint32_t(mix64(z) >> 32);
}

// Smoothstep on a 16-bit fraction.
std::int64_t smooth_fraction(std::int64_t f) {
    return f * f * (3 * 65536 - 2 * f) / (std::int64_t(65536) * 65536);
}

// Lattice value noise in [0, 65535], interpolated smoothly; x, y and cell share one unit.
int value_noise(std::int64_t x, std::int64_t y, std::int64_t cell, std::uint32_t seed) {
    const std::int64_t gx = div_floor(x, cell);
    const std::int64_t gy = div_floor(y, cell);
    const std::int64_t fx = smooth_fraction((x - gx * cell) * 65536 / cell);
    const std::int64_t fy = smooth_fraction((y - gy * cell) * 65536 / cell);
    auto corner = [&](int i, int j) {
        return std::int64_t(hash_point(gx + i, gy + j, seed) >> 16);
    };
    const std::int64_t top = corner(0, 0) + div_floor((corner(1, 0) - corner(0, 0)) * fx, 65536);
    const std::int64_t bottom = corner(0, 1) + div_floor((corner(1, 1) - corner(0, 1)) * fx, 65536);
    return int(top + div_floor((bottom - top) * fy, 65536));
}

// Sum of `octaves` noise layers, each half the cell size and half the weight of the one before,
// scaled back to [0, 65535].
int fractal_noise(std::int64_t x, std::int64_t y, std::int64_t cell, int octaves,
                  std::uint32_t seed) {
    std::int64_t sum = 0;
    std::int64_t weights = 0;
    for (int o = 0; o < octaves; ++o) {
        const std::int64_t weight = std::int64_t(1) << (octaves - o);
        sum += weight * value_noise(x, y, std::max<std::int64_t>(cell >> o, 1), seed + 977u * o);
        weights += weight;
    }
    return int(sum / weights);
}

// ------------------------------------------------------------------------------------------------
// 4-connected regions

struct Box {
    int left = kSide;
    int top = kSide;
    int right = -1;
    int bottom = -1;
    void add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

struct Regions {
    explicit Regions(int width, int height) : id(width, height, -1) {}
    Grid<int> id; // -1 where the predicate does not hold
    std::vector<int> size;
    std::vector<std::uint8_t> touches_edge;
    std::vector<Box> box;
    int count() const { return int(size.size()); }
};

template <typename Inside>
Regions find_regions(int width, int height, Inside inside) {
    Regions regions(width, height);
    std::vector<std::array<int, 2>> stack;
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (regions.id(x0, y0) >= 0 || !inside(x0, y0)) {
                continue;
            }
            const int id = regions.count();
            regions.size.push_back(0);
            regions.touches_edge.push_back(0);
            regions.box.emplace_back();
            regions.id(x0, y0) = id;
            stack.push_back({x0, y0});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++regions.size[id];
                regions.box[id].add(x, y);
                if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
                    regions.touches_edge[id] = 1;
                }
                for (const auto& [dx, dy] : kSides) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (regions.id.contains(nx, ny) && regions.id(nx, ny) < 0 && inside(nx, ny)) {
                        regions.id(nx, ny) = id;
                        stack.push_back({nx, ny});
                    }
                }
            }
        }
    }
    return regions;
}

// ------------------------------------------------------------------------------------------------
// Palette fitting: bring the number of distinct colours among a set of pixels to an exact value
// with the smallest possible colour changes.

struct PaletteRules {
    bool (*allowed)(Rgb);    // colours a pixel may be given
    int most_per_colour;     // no colour may cover more of the pixels than this
    std::vector<int> pinned; // pixels that keep their colour
};

struct PaletteReport {
    int distinct_before = 0;
    int merged = 0; // colours folded into a neighbour
    int split = 0;  // pixels moved to a fresh colour
    int spread = 0; // pixels moved off colours that covered too many pixels
};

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

class PaletteFitter {
public:
    PaletteFitter(Image& image, const std::vector<int>& pixels, PaletteRules rules)
        : image_(image), rules_(std::move(rules)), pinned_(image.size(), 0) {
        for (const int p : rules_.pinned) {
            pinned_[std::size_t(p)] = 1;
        }
        for (const int p : pixels) {
            users_[image_.at(std::size_t(p))].push_back(p);
        }
    }

    PaletteReport fit(int target) {
        PaletteReport report;
        report.distinct_before = int(users_.size());
        report.spread = spread_crowded_colours();
        while (int(users_.size()) > target && merge_rarest()) {
            ++report.merged;
        }
        while (int(users_.size()) < target && split_largest()) {
            ++report.split;
        }
        return report;
    }

private:
    bool movable(int p) const { return pinned_[std::size_t(p)] == 0; }

    bool all_movable(const std::vector<int>& pixels) const {
        return std::all_of(pixels.begin(), pixels.end(), [&](int p) { return movable(p); });
    }

    void move(int p, Rgb to) {
        auto& from = users_[image_.at(std::size_t(p))];
        from.erase(std::find(from.begin(), from.end(), p));
        if (from.empty()) {
            users_.erase(image_.at(std::size_t(p)));
        }
        image_.at(std::size_t(p)) = to;
        users_[to].push_back(p);
    }

    int users_of(Rgb c) const {
        const auto it = users_.find(c);
        return it == users_.end() ? 0 : int(it->second.size());
    }

    // The nearest allowed colour, at most two steps per channel away, that `accept` takes.
    template <typename Accept>
    bool nearest_colour(Rgb c, Accept accept, Rgb& out) const {
        for (const auto& [dr, dg, db] : steps_) {
            const int r = c.r + dr;
            const int g = c.g + dg;
            const int b = c.b + db;
            if (r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) {
                continue;
            }
            const Rgb candidate{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
            if (rules_.allowed(candidate) && accept(candidate)) {
                out = candidate;
                return true;
            }
        }
        return false;
    }

    bool nearest_with_room(Rgb c, Rgb& out) const {
        return nearest_colour(
            c, [&](Rgb n) { return users_of(n) < rules_.most_per_colour; }, out);
    }

    bool unused_neighbour(Rgb c, Rgb& out) const {
        return nearest_colour(
            c, [&](Rgb n) { return users_of(n) == 0; }, out);
    }

    int spread_crowded_colours() {
        int moved = 0;
        std::vector<Rgb> crowded;
        for (const auto& [colour, pixels] : users_) {
            if (int(pixels.size()) > rules_.most_per_colour) {
                crowded.push_back(colour);
            }
        }
        for (const Rgb colour : crowded) {
            // Moving from odd list positions keeps the moved pixels apart from each other.
            while (users_of(colour) > rules_.most_per_colour) {
                const auto& pixels = users_.at(colour);
                int chosen = -1;
                for (std::size_t i = 1; i < pixels.size() && chosen < 0; i += 2) {
                    if (movable(pixels[i])) {
                        chosen = pixels[i];
                    }
                }
                Rgb to;
                if (chosen < 0 || !nearest_with_room(colour, to)) {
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
        for (const auto& [colour, pixels] : users_) {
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
        for (const auto& [colour, pixels] : users_) {
            const int d = colour_distance(colour, source);
            if (colour != source && int(pixels.size()) + moving <= rules_.most_per_colour &&
                (!found || d < best)) {
                found = true;
                best = d;
                target = colour;
            }
        }
        if (!found) {
            return false;
        }
        const std::vector<int> pixels = *rarest;
        for (const int p : pixels) {
            move(p, target);
        }
        return true;
    }

    // Moves one pixel of the most used colour that has an unused allowed neighbour colour.
    bool split_largest() {
        std::vector<std::pair<Rgb, std::size_t>> by_use;
        for (const auto& [colour, pixels] : users_) {
            if (pixels.size() >= 2) {
                by_use.emplace_back(colour, pixels.size());
            }
        }
        std::stable_sort(by_use.begin(), by_use.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [source, use] : by_use) {
            const std::vector<int>& pixels = users_.at(source);
            int chosen = -1;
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

    Image& image_;
    PaletteRules rules_;
    std::vector<std::uint8_t> pinned_;
    std::map<Rgb, std::vector<int>> users_;
    std::vector<std::array<int, 3>> steps_ = colour_steps();
};

// ------------------------------------------------------------------------------------------------
// Picture A: the at sign

enum class Part : std::uint8_t { Teal, Marble, Shadow };
using Parts = Grid<Part>;

bool is_figure(Part p) {
    return p != Part::Teal;
}

struct AtSignTargets {
    int marble = 9024;
    int shadow = 2571;
    int counter = 847;
    int colours = 476;
};

// The geometry is laid out in quarter pixels; pixel (x, y) is sampled at its centre.
constexpr std::int64_t kQuarter = 4;
constexpr std::int64_t q(double pixels) {
    return std::int64_t(pixels * kQuarter);
}

struct Point {
    std::int64_t x;
    std::int64_t y;
};

Point pixel_centre(int x, int y) {
    return {x * kQuarter + kQuarter / 2, y * kQuarter + kQuarter / 2};
}

bool in_ellipse(Point p, Point centre, std::int64_t rx, std::int64_t ry) {
    const std::int64_t dx = p.x - centre.x;
    const std::int64_t dy = p.y - centre.y;
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

bool in_rect(Point p, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom) {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// The at sign as strokes: a big ring open at the lower right, and inside it a small "a" made of
// an oval bowl with a stem on its right. The stem runs down into a hook that swings right and up
// into the ring, so the whole sign is one stroke.
struct AtSignLayout {
    Point ring_centre{q(91.5), q(92.5)};
    std::int64_t ring_outer = q(72);
    std::int64_t stroke = q(17);
    Point tail_direction{q(60), q(110)}; // where the ring ends, clockwise from three o'clock

    Point bowl_centre{q(95.25), q(89.25)}; // the counter's right edge is the stem's left edge
    std::int64_t counter_rx = q(15.75);
    std::int64_t counter_ry = q(23.25);
    std::int64_t bowl_thickness = q(14);
    std::int64_t stem_top = q(56);
    std::int64_t hook_centre_y = q(94);

    int shadow_dx = 5;
    int shadow_dy = 6;
};

class AtSignShape {
public:
    explicit AtSignShape(const AtSignLayout& l) : l_(l) {
        ring_inner_ = l.ring_outer - l.stroke;
        stem_left_ = l.bowl_centre.x + l.counter_rx;
        const std::int64_t stem_middle = stem_left_ + l.stroke / 2;
        const std::int64_t ring_right_middle = l.ring_centre.x + ring_inner_ + l.stroke / 2;
        hook_centre_ = {(stem_middle + ring_right_middle) / 2, l.hook_centre_y};
        hook_radius_ = (ring_right_middle - stem_middle) / 2;
    }

    bool covers(Point p) const { return in_ring(p) || in_hook(p) || in_a(p); }

private:
    bool in_ring(Point p) const {
        if (!in_ellipse(p, l_.ring_centre, l_.ring_outer, l_.ring_outer) ||
            in_ellipse(p, l_.ring_centre, ring_inner_, ring_inner_)) {
            return false;
        }
        const std::int64_t dx = p.x - l_.ring_centre.x;
        const std::int64_t dy = p.y - l_.ring_centre.y;
        const bool in_gap = dy >= 0 && dx * l_.tail_direction.y - dy * l_.tail_direction.x > 0;
        return !in_gap;
    }

    // Stem foot: a half ring below the hook centre, and its right leg rising to meet the ring at
    // three o'clock.
    bool in_hook(Point p) const {
        const std::int64_t outer = hook_radius_ + l_.stroke / 2;
        const std::int64_t inner = hook_radius_ - l_.stroke / 2;
        const bool bend = p.y >= hook_centre_.y && in_ellipse(p, hook_centre_, outer, outer) &&
                          !in_ellipse(p, hook_centre_, inner, inner);
        const bool leg = in_rect(p, hook_centre_.x + inner, l_.ring_centre.y,
                                 hook_centre_.x + outer, hook_centre_.y);
        return bend || leg;
    }

    bool in_a(Point p) const {
        const bool bowl = in_ellipse(p, l_.bowl_centre, l_.counter_rx + l_.bowl_thickness,
                                     l_.counter_ry + l_.bowl_thickness) &&
                          !in_ellipse(p, l_.bowl_centre, l_.counter_rx, l_.counter_ry);
        const bool stem =
            in_rect(p, stem_left_, l_.stem_top, stem_left_ + l_.stroke, l_.hook_centre_y);
        return bowl || stem;
    }

    AtSignLayout l_;
    std::int64_t ring_inner_ = 0;
    std::int64_t stem_left_ = 0;
    Point hook_centre_{0, 0};
    std::int64_t hook_radius_ = 0;
};

// Strokes in marble, and their drop shadow where it falls beside them.
Parts rasterise_at_sign(const AtSignLayout& layout) {
    const AtSignShape shape(layout);
    Grid<std::uint8_t> strokes(kSide, kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            strokes(x, y) = shape.covers(pixel_centre(x, y)) ? 1 : 0;
        }
    }
    Parts parts(kSide, kSide, Part::Teal);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int sx = x - layout.shadow_dx;
            const int sy = y - layout.shadow_dy;
            if (strokes(x, y) != 0) {
                parts(x, y) = Part::Marble;
            } else if (strokes.contains(sx, sy) && strokes(sx, sy) != 0) {
                parts(x, y) = Part::Shadow;
            }
        }
    }
    return parts;
}

// What the demo relies on: the teal surround, the teal counter of the "a", and the figure.
struct AtSignCensus {
    int marble = 0;
    int shadow = 0;
    int surround = 0;
    int counter = 0;
    bool well_formed = false; // figure in one piece, teal = surround + exactly one enclosed counter
    Regions teal{kSide, kSide};
    int surround_id = -1;
    int counter_id = -1;

    friend bool same_counts(const AtSignCensus& a, const AtSignCensus& b) {
        return a.marble == b.marble && a.shadow == b.shadow && a.surround == b.surround &&
               a.counter == b.counter;
    }
};

AtSignCensus take_census(const Parts& parts) {
    AtSignCensus census;
    census.teal = find_regions(kSide, kSide, [&](int x, int y) { return !is_figure(parts(x, y)); });
    const Regions figure =
        find_regions(kSide, kSide, [&](int x, int y) { return is_figure(parts(x, y)); });
    int enclosed = 0;
    int edge = 0;
    for (int id = 0; id < census.teal.count(); ++id) {
        if (census.teal.touches_edge[id] != 0) {
            ++edge;
            census.surround_id = id;
            census.surround = census.teal.size[id];
        } else {
            ++enclosed;
            census.counter_id = id;
            census.counter = census.teal.size[id];
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        census.marble += parts.at(i) == Part::Marble ? 1 : 0;
        census.shadow += parts.at(i) == Part::Shadow ? 1 : 0;
    }
    census.well_formed = figure.count() == 1 && edge == 1 && enclosed == 1;
    return census;
}

// Drops stray specks of figure and fills stray teal pockets, keeping the largest enclosed teal
// region as the counter.
void tidy_at_sign(Parts& parts) {
    const Regions figure =
        find_regions(kSide, kSide, [&](int x, int y) { return is_figure(parts(x, y)); });
    const auto main_piece =
        int(std::max_element(figure.size.begin(), figure.size.end()) - figure.size.begin());
    const Regions teal =
        find_regions(kSide, kSide, [&](int x, int y) { return !is_figure(parts(x, y)); });
    int counter = -1;
    for (int id = 0; id < teal.count(); ++id) {
        if (teal.touches_edge[id] == 0 && (counter < 0 || teal.size[id] > teal.size[counter])) {
            counter = id;
        }
    }
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (figure.id(x, y) >= 0 && figure.id(x, y) != main_piece) {
                parts(x, y) = Part::Teal;
            }
            const int t = teal.id(x, y);
            if (t >= 0 && teal.touches_edge[t] == 0 && t != counter) {
                parts(x, y) = Part::Shadow;
            }
        }
    }
}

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
    explicit BoundaryEditor(Parts& parts) : parts_(parts) {}

    // Grows the figure into the region by one pixel; the new pixel takes the part `as`, or the
    // part of its neighbours when `as` is Teal.
    bool grow(bool into_counter, Part as) {
        const AtSignCensus before = take_census(parts_);
        std::vector<Edit> edits;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (!in_region(before, x, y, into_counter)) {
                    continue;
                }
                const Part neighbour = neighbouring_part(x, y, as);
                if (neighbour != Part::Teal) {
                    edits.push_back(
                        {x, y, neighbour, count_around(parts_, x, y, true), hash_point(x, y, 7)});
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
        const AtSignCensus before = take_census(parts_);
        std::vector<Edit> edits;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (parts_(x, y) == part && borders_region(before, x, y, into_counter)) {
                    edits.push_back({x, y, Part::Teal, count_around(parts_, x, y, false),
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
            if (parts_.contains(x + dx, y + dy) && in_region(c, x + dx, y + dy, counter)) {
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
            if (parts_.contains(x + dx, y + dy)) {
                marble += parts_(x + dx, y + dy) == Part::Marble ? 1 : 0;
                shadow += parts_(x + dx, y + dy) == Part::Shadow ? 1 : 0;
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
            const Part old = parts_(e.x, e.y);
            parts_(e.x, e.y) = e.to;
            AtSignCensus wanted = before;
            expect(wanted, e);
            const AtSignCensus after = take_census(parts_);
            if (after.well_formed && same_counts(after, wanted)) {
                return true;
            }
            parts_(e.x, e.y) = old;
        }
        return false;
    }

    Parts& parts_;
};

struct AtSignEdits {
    int counter = 0; // signed: pixels added to the counter
    int shadow = 0;  // signed: shadow pixels added along the surround
    int marble = 0;  // signed: marble pixels added along the surround
};

// Brings the counter, the shadow and the marble to their exact pixel counts, in that order;
// the later steps work on the surround only, so they leave the earlier counts alone.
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

// A vein profile: 65536 on the line where a triangle wave of `phase` peaks, falling linearly to
// 0 at 1/sharpness of a half period away; `phase` counts 65536 per period.
std::int64_t vein(std::int64_t phase, std::int64_t sharpness) {
    const std::int64_t m = phase & 0xFFFF;
    const std::int64_t tri = std::abs(2 * m - 65536); // 65536 on the line, 0 half a period away
    return std::max<std::int64_t>(0, 65536 - (65536 - tri) * sharpness);
}

// Grey-and-white marble: grey clouds, and veins that run diagonally across the sign and meander
// with the turbulence; the main veins have a dark core inside a soft grey halo.
Rgb marble_at(int x, int y) {
    const std::int64_t fx = x * 8 + 4; // noise is sampled in eighths of a pixel
    const std::int64_t fy = y * 8 + 4;
    std::int64_t turbulence = 0;
    for (int o = 0; o < 4; ++o) {
        turbulence += std::abs(value_noise(fx, fy, (44 * 8) >> o, 101 + o) - 32768) >> o;
    }
    // Main veins repeat about every 55 pixels across the direction (5, 3), fine ones every
    // 25 pixels across (2, -5).
    const std::int64_t main_phase = (fx * 5 + fy * 3) * 65536 / 2560 + turbulence * 5 / 4;
    const std::int64_t fine_phase = (fx * 2 - fy * 5) * 65536 / 1080 + turbulence * 3 / 2;
    const std::int64_t halo = vein(main_phase, 3);
    const std::int64_t core = vein(main_phase, 11);
    const std::int64_t fine = vein(fine_phase, 13);
    const std::int64_t cloud = std::clamp(fractal_noise(fx, fy, 8 * 40, 4, 211) - 24000, 0, 20000);
    const std::int64_t tint = value_noise(fx, fy, 8 * 30, 307) - 32768;

    std::int64_t dark =
        cloud * 58 / 20000 + halo * 30 / 65536 + core * 70 / 65536 + fine * 34 / 65536;
    if (dark > 80) {
        dark = 80 + (dark - 80) / 3; // where veins cross, darken less so nothing clips
    }
    const std::int64_t grey = 250 - dark;
    const std::int64_t cool = (halo + core) * 4 / 65536;
    const int r = clamp_channel(grey + 1 - cool + tint * 2 / 32768, 128);
    const int g = clamp_channel(grey, 128);
    const int b = clamp_channel(grey - 2 + cool * 2 - tint * 2 / 32768, 128);
    return Rgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
}

// The shadow is a flat brown-black with a faint mottle.
Rgb shadow_at(int x, int y) {
    const int n = value_noise(x * 8 + 4, y * 8 + 4, 8 * 14, 401);
    if (n < 14000) {
        return {25, 12, 0};
    }
    if (n > 52000) {
        return {27, 13, 0};
    }
    return {26, 13, 0};
}

bool marble_colour(Rgb c) {
    return c.r >= 128 && c.g >= 128 && c.b >= 128;
}

struct AtSignPicture {
    Image image{kSide, kSide};
    AtSignCensus raw;
    AtSignEdits edits;
    PaletteReport palette;
};

bool make_at_sign(AtSignPicture& out, std::string& error) {
    const AtSignTargets targets;
    Parts parts = rasterise_at_sign(AtSignLayout{});
    out.raw = take_census(parts);
    tidy_at_sign(parts);
    if (!fit_at_sign_counts(parts, targets, out.edits)) {
        error = "the at sign's pixel counts could not be fitted";
        return false;
    }
    std::vector<int> marble;
    std::map<Rgb, int> others; // teal and the shadow tones
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            switch (parts(x, y)) {
            case Part::Teal:
                out.image(x, y) = kTeal;
                ++others[kTeal];
                break;
            case Part::Shadow:
                out.image(x, y) = shadow_at(x, y);
                ++others[out.image(x, y)];
                break;
            case Part::Marble:
                out.image(x, y) = marble_at(x, y);
                marble.push_back(y * kSide + x);
                break;
            }
        }
    }
    PaletteFitter fitter(out.image, marble, {marble_colour, int(marble.size()), {}});
    out.palette = fitter.fit(targets.colours - int(others.size()));
    return true;
}

// ------------------------------------------------------------------------------------------------
// Picture Fond: crumpled brown packing paper

struct Crease {
    int x; // a point on the crease line, in pixels
    int y;
    std::int64_t ux; // direction of the line, 1024 = one pixel
    std::int64_t uy;
    int half_length; // the crease runs this far either side of the point, then fades out
    int fade;
    int reach; // how far the fold bends the paper on either side
    int slope; // steepness at the crease line, 1024 = 45 degrees; < 0 makes a valley
};

struct CreaseKind {
    int count;
    int shortest, longest; // half lengths
    int narrowest, widest; // reaches
    int gentlest, steepest;
};

void add_creases(Random& random, const CreaseKind& kind, std::vector<Crease>& creases) {
    for (int made = 0; made < kind.count;) {
        const std::int64_t dx = random.between(-1024, 1024);
        const std::int64_t dy = random.between(-1024, 1024);
        const std::int64_t length = isqrt(dx * dx + dy * dy);
        if (length < 256 || length > 1024) {
            continue;
        }
        Crease c;
        c.x = random.between(-10, kSide + 10);
        c.y = random.between(-10, kSide + 10);
        c.ux = dx * 1024 / length;
        c.uy = dy * 1024 / length;
        c.half_length = random.between(kind.shortest, kind.longest);
        c.fade = random.between(kind.shortest / 2 + 4, kind.longest / 2 + 8);
        c.reach = random.between(kind.narrowest, kind.widest);
        c.slope =
            random.between(kind.gentlest, kind.steepest) * (random.between(0, 2) == 0 ? -1 : 1);
        creases.push_back(c);
        ++made;
    }
}

// Height of the paper, in 1/1024 pixel, over the picture plus a one pixel border for gradients.
// Each crease lifts (or sinks) the paper with a profile that is sharp along the crease line and
// flattens smoothly towards its reach, and fades out smoothly beyond its ends.
Grid<std::int64_t> paper_height(const std::vector<Crease>& creases) {
    Grid<std::int64_t> height(kSide + 2, kSide + 2, 0);
    for (int y = -1; y <= kSide; ++y) {
        for (int x = -1; x <= kSide; ++x) {
            std::int64_t h = std::int64_t(fractal_noise(x, y, 96, 3, 503)) / 3;
            for (const Crease& c : creases) {
                const std::int64_t across = std::abs((x - c.x) * -c.uy + (y - c.y) * c.ux);
                const std::int64_t reach = std::int64_t(c.reach) * 1024;
                if (across >= reach) {
                    continue;
                }
                const std::int64_t along = std::abs((x - c.x) * c.ux + (y - c.y) * c.uy);
                const std::int64_t beyond = along - std::int64_t(c.half_length) * 1024;
                const std::int64_t fade = std::int64_t(c.fade) * 1024;
                if (beyond >= fade) {
                    continue;
                }
                const std::int64_t strength =
                    beyond <= 0 ? 65536 : 65536 - smooth_fraction(beyond * 65536 / fade);
                const std::int64_t rest = (reach - across) * 65536 / reach; // 65536 on the line
                const std::int64_t profile = rest * rest / 65536;
                // Slope at the line is 2 * slope * (reach / 2) / reach = slope.
                h += c.slope * (reach / 2) / 1024 * profile / 65536 * strength / 65536;
            }
            height(x + 1, y + 1) = h;
        }
    }
    return height;
}

// Lightness of the red channel in 1/16 steps: diffuse light from the upper left on the creased
// surface, a gentle darkening towards the lower left, and the grain of the paper.
Grid<std::int64_t> paper_lightness(const Grid<std::int64_t>& height) {
    Grid<std::int64_t> light(kSide, kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::int64_t gx = height(x + 2, y + 1) - height(x, y + 1);
            const std::int64_t gy = height(x + 1, y + 2) - height(x + 1, y);
            const std::int64_t shade = (gx + gy) * 16 * 60 / 2048;
            const std::int64_t base = 180 * 16 - (y * (kSide - x)) * 16 * 14 / (kSide * kSide);
            const std::int64_t grain = std::int64_t(hash_point(x, y, 601) % 97) - 48;
            light(x, y) = base + shade + grain;
        }
    }
    return light;
}

// Shifts the lightness by a bilinear ramp so the neighbourhood of each corner has the mean red
// the corner pixel is given, which keeps the exact corner colours unnoticeable.
void match_corner_lightness(Grid<std::int64_t>& light, const std::array<Rgb, 4>& corners) {
    constexpr int kReach = 5;
    const std::array<std::array<int, 2>, 4> origin{
        {{0, 0}, {kSide - kReach, 0}, {0, kSide - kReach}, {kSide - kReach, kSide - kReach}}};
    std::array<std::int64_t, 4> shift{};
    for (int i = 0; i < 4; ++i) {
        std::int64_t sum = 0;
        for (int dy = 0; dy < kReach; ++dy) {
            for (int dx = 0; dx < kReach; ++dx) {
                sum += light(origin[i][0] + dx, origin[i][1] + dy);
            }
        }
        shift[i] = corners[i].r * 16 - sum / (kReach * kReach);
    }
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::int64_t top = shift[0] * (kSide - 1 - x) + shift[1] * x;
            const std::int64_t bottom = shift[2] * (kSide - 1 - x) + shift[3] * x;
            light(x, y) += div_round(top * (kSide - 1 - y) + bottom * y,
                                     std::int64_t(kSide - 1) * (kSide - 1));
        }
    }
}

// Kraft brown: green and blue trail red by roughly fixed amounts, the gap to blue widening a
// little in the light; each pixel's fibres shift the hue a touch.
Rgb kraft_colour(std::int64_t lightness, int x, int y) {
    std::int64_t level = div_round(lightness, 16);
    // The deepest valleys and brightest ridges are compressed rather than cut off.
    if (level > 225) {
        level = 225 + (level - 225) / 3;
    } else if (level < 105) {
        level = 105 - (105 - level) / 3;
    }
    const int r = clamp_channel(level, 80, 250);
    const std::uint32_t h = hash_point(x, y, 701);
    const int dg = int(h % 7) - 3;
    const int db = int((h >> 8) % 7) - 3;
    const int g = r - 34 + dg;
    const int b = g - (35 + (r - 155) * 3 / 33) + db;
    return Rgb{std::uint8_t(r), std::uint8_t(std::min(g, r)), std::uint8_t(std::clamp(b, 0, g))};
}

bool paper_colour(Rgb c) {
    return c.r >= c.g && c.g >= c.b;
}

struct FondTargets {
    int colours = 3718;
    int most_per_colour = 146;
    // top-left, top-right, bottom-left, bottom-right
    std::array<Rgb, 4> corners{{{188, 154, 116}, {189, 154, 116}, {155, 121, 86}, {180, 145, 107}}};
};

struct FondPicture {
    Image image{kSide, kSide};
    PaletteReport palette;
};

std::array<int, 4> corner_pixels() {
    return {0, kSide - 1, (kSide - 1) * kSide, kSide * kSide - 1};
}

void make_fond(FondPicture& out) {
    const FondTargets targets;
    Random random(0x46'6F'6E'64); // "Fond"
    std::vector<Crease> creases;
    add_creases(random, {70, 8, 30, 8, 24, 250, 600}, creases); // folds
    add_creases(random, {90, 3, 10, 3, 6, 150, 350}, creases);  // wrinkles
    Grid<std::int64_t> light = paper_lightness(paper_height(creases));
    match_corner_lightness(light, targets.corners);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            out.image(x, y) = kraft_colour(light(x, y), x, y);
        }
    }
    const auto corners = corner_pixels();
    for (int i = 0; i < 4; ++i) {
        out.image.at(std::size_t(corners[std::size_t(i)])) = targets.corners[std::size_t(i)];
    }
    std::vector<int> all(out.image.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = int(i);
    }
    PaletteFitter fitter(
        out.image, all,
        {paper_colour, targets.most_per_colour, std::vector<int>(corners.begin(), corners.end())});
    out.palette = fitter.fit(targets.colours);
}

// ------------------------------------------------------------------------------------------------
// BMP files

constexpr std::uint32_t kHeaderBytes = 54;
constexpr std::uint32_t kRowBytes = kSide * 3;
constexpr std::uint32_t kFileBytes = kHeaderBytes + kRowBytes * kSide;

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(std::uint8_t(value >> (8 * i)));
    }
}

std::uint32_t get_le(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= std::uint32_t(in[at + std::size_t(i)]) << (8 * i);
    }
    return value;
}

std::vector<std::uint8_t> encode_bmp(const Image& image) {
    std::vector<std::uint8_t> out;
    out.reserve(kFileBytes);
    out.push_back('B');
    out.push_back('M');
    put_le(out, kFileBytes, 4);
    put_le(out, 0, 4); // two reserved words
    put_le(out, kHeaderBytes, 4);
    put_le(out, 40, 4); // info header size
    put_le(out, std::uint32_t(image.width()), 4);
    put_le(out, std::uint32_t(image.height()), 4); // positive: bottom row first
    put_le(out, 1, 2);                             // planes
    put_le(out, 24, 2);                            // bits per pixel
    put_le(out, 0, 4);                             // no compression
    put_le(out, kRowBytes * kSide, 4);
    put_le(out, 3780, 4); // 96 dpi
    put_le(out, 3780, 4);
    put_le(out, 0, 4); // colours used
    put_le(out, 0, 4); // colours important
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            out.push_back(image(x, y).b);
            out.push_back(image(x, y).g);
            out.push_back(image(x, y).r);
        }
    }
    return out;
}

// Reads back exactly the layout encode_bmp writes; anything else is reported as an error.
bool decode_bmp(const std::vector<std::uint8_t>& in, Image& image, std::string& error) {
    const std::array<std::array<std::uint32_t, 3>, 15> fields{{{2, 4, kFileBytes},
                                                               {6, 2, 0},
                                                               {8, 2, 0},
                                                               {10, 4, kHeaderBytes},
                                                               {14, 4, 40},
                                                               {18, 4, kSide},
                                                               {22, 4, kSide},
                                                               {26, 2, 1},
                                                               {28, 2, 24},
                                                               {30, 4, 0},
                                                               {34, 4, kRowBytes * kSide},
                                                               {38, 4, 3780},
                                                               {42, 4, 3780},
                                                               {46, 4, 0},
                                                               {50, 4, 0}}};
    if (in.size() != kFileBytes || in[0] != 'B' || in[1] != 'M') {
        error = "not a " + std::to_string(kFileBytes) + " byte BMP file";
        return false;
    }
    for (const auto& [at, bytes, expected] : fields) {
        if (get_le(in, at, int(bytes)) != expected) {
            error = "header field at byte " + std::to_string(at) + " is " +
                    std::to_string(get_le(in, at, int(bytes))) + ", expected " +
                    std::to_string(expected);
            return false;
        }
    }
    std::size_t at = kHeaderBytes;
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide; ++x, at += 3) {
            image(x, y) = Rgb{in[at + 2], in[at + 1], in[at]};
        }
    }
    return true;
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// ------------------------------------------------------------------------------------------------
// Checks, run on the decoded bytes

class Checklist {
public:
    void expect(bool ok, const std::string& what) {
        std::cout << (ok ? "  ok    " : "  FAIL  ") << what << '\n';
        failures_ += ok ? 0 : 1;
    }
    int failures() const { return failures_; }

private:
    int failures_ = 0;
};

std::map<Rgb, int> colour_counts(const Image& image) {
    std::map<Rgb, int> counts;
    for (std::size_t i = 0; i < image.size(); ++i) {
        ++counts[image.at(i)];
    }
    return counts;
}

bool differs_from_teal(Rgb c) {
    return std::abs(c.r - kTeal.r) >= 128 || std::abs(c.g - kTeal.g) >= 128 ||
           std::abs(c.b - kTeal.b) >= 128;
}

std::string box_text(const Box& b) {
    return "columns " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", rows " +
           std::to_string(b.top) + ".." + std::to_string(b.bottom);
}

bool inside(const Box& b, int left, int top, int right, int bottom) {
    return b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom;
}

void check_at_sign(const Image& image, Checklist& list) {
    const AtSignTargets t;
    const Regions teal =
        find_regions(kSide, kSide, [&](int x, int y) { return image(x, y) == kTeal; });
    const Regions figure =
        find_regions(kSide, kSide, [&](int x, int y) { return image(x, y) != kTeal; });
    int teal_total = 0;
    int marble = 0;
    int shadow = 0;
    bool sharp = true;
    std::map<Rgb, int> shadow_counts;
    for (std::size_t i = 0; i < image.size(); ++i) {
        const Rgb c = image.at(i);
        teal_total += c == kTeal ? 1 : 0;
        if (c == kTeal) {
            continue;
        }
        sharp = sharp && differs_from_teal(c);
        marble += marble_colour(c) ? 1 : 0;
        if (c.r < 64 && c.g < 64 && c.b < 64) {
            ++shadow;
            ++shadow_counts[c];
        }
    }
    const Rgb mode =
        std::max_element(shadow_counts.begin(), shadow_counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    const int corners_teal = (image(0, 0) == kTeal) + (image(kSide - 1, 0) == kTeal) +
                             (image(0, kSide - 1) == kTeal) +
                             (image(kSide - 1, kSide - 1) == kTeal);
    const bool two_teal_regions =
        teal.count() == 2 && teal.touches_edge[0] && !teal.touches_edge[1];

    list.expect(corners_teal == 4, "all four corners teal");
    list.expect(teal_total == 36864 - t.marble - t.shadow,
                "teal pixels: " + std::to_string(teal_total));
    list.expect(two_teal_regions, "teal forms the surround and one enclosed counter");
    if (two_teal_regions) {
        list.expect(teal.size[0] == 36864 - t.marble - t.shadow - t.counter,
                    "surround: " + std::to_string(teal.size[0]) + " pixels");
        list.expect(teal.size[1] == t.counter && inside(teal.box[1], 82, 69, 110, 112),
                    "counter: " + std::to_string(teal.size[1]) + " pixels, " +
                        box_text(teal.box[1]));
    }
    list.expect(figure.count() == 1 && inside(figure.box[0], 16, 20, 172, 170),
                "figure in one piece: " + std::to_string(figure.size[0]) + " pixels, " +
                    box_text(figure.box[0]));
    list.expect(sharp, "every figure pixel differs from teal by 128 in some channel");
    list.expect(marble == t.marble, "marble pixels: " + std::to_string(marble));
    list.expect(shadow == t.shadow, "shadow pixels: " + std::to_string(shadow));
    list.expect(marble + shadow == figure.size[0], "every figure pixel is marble or shadow");
    list.expect(mode == Rgb{26, 13, 0} || mode == Rgb{27, 13, 0},
                "commonest shadow colour " + to_string(mode));
    const auto counts = colour_counts(image);
    list.expect(counts.count(Rgb{0, 0, 0}) == 0, "no pure black");
    list.expect(int(counts.size()) == t.colours,
                "distinct colours: " + std::to_string(counts.size()));
}

void check_fond(const Image& image, Checklist& list) {
    const FondTargets t;
    const auto counts = colour_counts(image);
    int most = 0;
    bool ordered = true;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        ordered = ordered && colour.r >= colour.g && colour.g >= colour.b;
    }
    const auto corners = corner_pixels();
    bool corners_ok = true;
    for (int i = 0; i < 4; ++i) {
        corners_ok = corners_ok &&
                     image.at(std::size_t(corners[std::size_t(i)])) == t.corners[std::size_t(i)];
    }
    list.expect(corners_ok,
                "corners " + to_string(image(0, 0)) + ' ' + to_string(image(kSide - 1, 0)) + ' ' +
                    to_string(image(0, kSide - 1)) + ' ' + to_string(image(kSide - 1, kSide - 1)));
    list.expect(ordered, "every pixel has red >= green >= blue");
    list.expect(counts.count(kTeal) == 0, "no teal");
    list.expect(most <= t.most_per_colour,
                "commonest colour covers " + std::to_string(most) + " pixels");
    list.expect(int(counts.size()) == t.colours,
                "distinct colours: " + std::to_string(counts.size()));
}

// Encodes, writes, reads back and checks one picture; returns the number of failed checks.
template <typename Check>
int publish(const Image& image, const std::filesystem::path& path, Check check) {
    const std::vector<std::uint8_t> bytes = encode_bmp(image);
    std::cout << path.string() << ": " << bytes.size() << " bytes\n";
    if (!write_file(path, bytes)) {
        std::cout << "  FAIL  could not write the file\n";
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    Image decoded(kSide, kSide);
    std::string error;
    Checklist list;
    list.expect(decode_bmp(stored, decoded, error), error.empty() ? "header" : error);
    if (list.failures() == 0) {
        check(decoded, list);
    }
    return list.failures();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_pictures <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];

    AtSignPicture at_sign;
    std::string error;
    if (!make_at_sign(at_sign, error)) {
        std::cerr << "make_pictures: " << error << '\n';
        return 1;
    }
    std::cout << "A: drawn with " << at_sign.raw.marble << " marble, " << at_sign.raw.shadow
              << " shadow, counter " << at_sign.raw.counter << "; boundary edits: counter "
              << at_sign.edits.counter << ", shadow " << at_sign.edits.shadow << ", marble "
              << at_sign.edits.marble << "; marble colours " << at_sign.palette.distinct_before
              << " -> merged " << at_sign.palette.merged << ", split " << at_sign.palette.split
              << '\n';

    FondPicture fond;
    make_fond(fond);
    std::cout << "Fond: " << fond.palette.distinct_before << " colours drawn; spread "
              << fond.palette.spread << " pixels, merged " << fond.palette.merged << ", split "
              << fond.palette.split << '\n';

    int failures = publish(at_sign.image, folder / "A.bmp", check_at_sign);
    failures += publish(fond.image, folder / "Fond.bmp", check_fond);
    if (failures != 0) {
        std::cerr << "make_pictures: " << failures << " check(s) failed\n";
        return 1;
    }
    return 0;
}
