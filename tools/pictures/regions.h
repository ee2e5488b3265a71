/*
 * Labels connected cells by a flood fill started from a row-by-row scan, updating each region's
 * figures as its cells are visited. A region's id is its index into size, touches_edge and box,
 * which must grow together, and ids follow the order in which the scan meets the regions. The
 * explicit stack keeps large regions from deepening the call stack.
 */
#pragma once

// The 4-connected regions of the cells where a predicate holds: each one's size, bounding box,
// and whether it reaches the edge.

#include "grid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pictures {

// Bounds are inclusive. The box starts inside out, so the first add sets all four sides; this
// works for coordinates from 0 to kSide.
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
            // Read before size grows, so it is the index the new entries receive.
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
                    // The bounds test comes first because the grid lookup does not check, and
                    // inside is spared coordinates off the grid.
                    if (regions.id.contains(nx, ny) && regions.id(nx, ny) < 0 && inside(nx, ny)) {
                        // Marked when pushed rather than when popped, so a cell reached from
                        // several neighbours is stacked and counted once.
                        regions.id(nx, ny) = id;
                        stack.push_back({nx, ny});
                    }
                }
            }
        }
    }
    return regions;
}

} // namespace pictures
