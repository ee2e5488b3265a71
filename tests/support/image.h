#pragma once

// Pixels as the tests see them: 8-bit red, green and blue, rows top first. Captures of the
// screen, what a display in memory presents, the stored BMP pictures and the pictures the
// panes must hold all come in this form, so they compare directly.

#include <compare>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend auto operator<=>(Rgb, Rgb) = default;
};

// Channel by channel, as the raster operations combine colours.
constexpr Rgb operator&(Rgb a, Rgb b) {
    return {std::uint8_t(a.r & b.r), std::uint8_t(a.g & b.g), std::uint8_t(a.b & b.b)};
}
constexpr Rgb operator|(Rgb a, Rgb b) {
    return {std::uint8_t(a.r | b.r), std::uint8_t(a.g | b.g), std::uint8_t(a.b | b.b)};
}
constexpr Rgb operator~(Rgb a) {
    return {std::uint8_t(~a.r), std::uint8_t(~a.g), std::uint8_t(~a.b)};
}

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

std::string to_string(Rgb);

// Dark enough to be text or an arrow glyph: anti-aliased edges of black text are lighter, so
// callers count such pixels rather than demand them everywhere.
bool is_dark(Rgb);

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point, Point) = default;
};

// Right and bottom edges are excluded.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    bool empty() const { return width <= 0 || height <= 0; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    Rect intersected(const Rect&) const;
    Rect translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

std::string to_string(Point);
std::string to_string(const Rect&);

// For gtest's messages.
inline std::ostream& operator<<(std::ostream& out, Rgb colour) {
    return out << to_string(colour);
}
inline std::ostream& operator<<(std::ostream& out, Point p) {
    return out << to_string(p);
}
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << to_string(r);
}

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = black);
    // `pixels` rows top first; there must be width × height of them.
    Image(int width, int height, std::vector<Rgb> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rect rect() const { return {0, 0, m_width, m_height}; }
    bool empty() const { return m_pixels.empty(); }

    Rgb at(int x, int y) const { return m_pixels[index(x, y)]; }
    Rgb at(Point p) const { return at(p.x, p.y); }
    void set(int x, int y, Rgb colour) { m_pixels[index(x, y)] = colour; }
    // Every pixel, rows top first.
    const std::vector<Rgb>& pixels() const { return m_pixels; }

    // The part of the image inside `area`, which must lie within the image.
    Image cropped(const Rect& area) const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::size_t index(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_pixels;
};

} // namespace test_support
