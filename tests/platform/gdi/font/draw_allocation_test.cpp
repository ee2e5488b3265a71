// Text is drawn on every paint, so once a string's glyphs are cached, drawing and measuring it
// must not touch the heap. This file replaces the global allocation functions of the test
// program with counting ones; the count only matters inside the measured stretch.

#include "platform/gdi/font/face_finder.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {
std::size_t s_allocations = 0;
}

void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

TEST(FontDrawAllocation, CachedTextDrawsAndMeasuresWithoutAllocating) {
    LOGFONT font{};
    font.lfHeight = -19;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Arial");
    auto face = gdi::open_face(font);
    ASSERT_TRUE(face) << gdi::face_error();

    std::vector<std::uint32_t> pixels(200 * 30, 0x00F0F0F0);
    gdi::PixelView view{reinterpret_cast<std::uint8_t*>(pixels.data()), 200 * 4,
                        gdi::PixelFormat::Rgb32, 200, 30};
    const char* text = "Opérations à effectuer";
    ASSERT_TRUE(face->draw(view, {0, 0, 200, 30}, 2, 2, text, 0));
    std::size_t glyphs = face->cached_glyph_count();

    std::size_t before = s_allocations;
    bool drawn = face->draw(view, {0, 0, 200, 30}, 5, 4, text, 0x00FF0000);
    SIZE extent = face->extent(text);
    std::size_t during = s_allocations - before;

    EXPECT_TRUE(drawn);
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(during, 0u);
    EXPECT_EQ(face->cached_glyph_count(), glyphs) << "every glyph is rasterised once";
}

} // namespace
