// Glyphs blend with the integer form of the rule shapes blend with; a rounding that differs
// between the two would make the same coverage give two colours.

#include "platform/gdi/blend.h"

#include <gtest/gtest.h>

namespace {

TEST(Blend, TheIntegerFormIsTheRuleForEveryChannelPairAndAlpha) {
    for (unsigned alpha = 0; alpha <= 255; ++alpha) {
        for (std::uint32_t from = 0; from <= 255; ++from) {
            for (std::uint32_t to = 0; to <= 255; ++to) {
                // Each channel on its own, and all three at once in another order.
                const std::uint32_t a = from | (to << 8) | (from << 16);
                const std::uint32_t b = to | (from << 8) | (to << 16);
                ASSERT_EQ(gdi::detail::blend_alpha(a, b, alpha),
                          gdi::detail::blend(a, b, alpha / 255.0))
                    << "from " << from << " to " << to << " alpha " << alpha;
            }
        }
    }
}

TEST(Blend, CoverageEndsAreThePixelAndTheColour) {
    EXPECT_EQ(gdi::detail::blend(0x123456, 0xABCDEF, 0.0), 0x123456u);
    EXPECT_EQ(gdi::detail::blend(0x123456, 0xABCDEF, 1.0), 0xABCDEFu);
    EXPECT_EQ(gdi::detail::blend_alpha(0x123456, 0xABCDEF, 0), 0x123456u);
    EXPECT_EQ(gdi::detail::blend_alpha(0x123456, 0xABCDEF, 255), 0xABCDEFu);
}

} // namespace
