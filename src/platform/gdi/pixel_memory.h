#pragma once

// Memory for bitmaps' pixels. A picture's pixels are given back and taken again at every
// change (a copy made, the old one released), and memory the C library has just returned to
// the system costs a page fault a page when it comes back: a 192 x 192 picture's 36 pages
// cost more than the transfer that writes them. So the last few blocks given back are kept
// for the next request of the same size. Everything here runs on the one thread that draws.

#include <cstddef>

namespace gdi::detail {

// `bytes` of memory, cleared if asked; nullptr when memory runs out.
[[nodiscard]] void* take_pixel_memory(std::size_t bytes, bool zeroed);

// A block that take_pixel_memory gave for `bytes`, kept for reuse or freed.
void give_back_pixel_memory(void* block, std::size_t bytes);

} // namespace gdi::detail
