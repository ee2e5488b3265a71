#pragma once

// A rectangle of cells addressed by column and row: a picture's pixels, or a map laid over them.

#include "rgb.h"

#include <array>
#include <cstddef>
#include <vector>

namespace pictures {

// Both pictures are this many pixels square.
constexpr int kSide = 192;

template <typename T>
class Grid {
public:
    Grid(int width, int height, T fill = T{})
        : m_width(width), m_height(height),
          m_cells(std::size_t(width) * std::size_t(height), fill) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    T& operator()(int x, int y) { return m_cells[index(x, y)]; }
    const T& operator()(int x, int y) const { return m_cells[index(x, y)]; }
    T& at(std::size_t i) { return m_cells[i]; }
    const T& at(std::size_t i) const { return m_cells[i]; }
    std::size_t size() const { return m_cells.size(); }

private:
    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(m_width) + std::size_t(x);
    }

    int m_width;
    int m_height;
    std::vector<T> m_cells;
};

using Image = Grid<Rgb>;

// The four side neighbours of a cell, and all eight around it.
constexpr std::array<std::array<int, 2>, 4> kSides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<std::array<int, 2>, 8> kAround{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

} // namespace pictures
