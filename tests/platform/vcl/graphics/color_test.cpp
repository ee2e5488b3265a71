// Colour constants by name, as stored descriptions spell them: a wrong entry would give a
// control the wrong colour without any error.

#include "platform/vcl/graphics/TColor.h"

#include <gtest/gtest.h>

namespace vcl::test {
namespace {

TEST(ColorTest, NamesAndColoursConvertBothWays) {
    // Both ends of the list, a pure channel (which catches a swapped byte order) and a
    // scheme entry.
    const struct {
        std::string_view name;
        TColor color;
    } cases[] = {
        {"clBlack", 0x000000},
        {"clRed", 0x0000FF},
        {"clWindowText", TColor(0x80000000u | COLOR_WINDOWTEXT)},
        {"cl3DLight", TColor(0x80000000u | COLOR_3DLIGHT)},
    };
    for (const auto& c : cases) {
        TColor color = clWhite;
        EXPECT_TRUE(IdentToColor(c.name, color)) << c.name;
        EXPECT_EQ(color, c.color) << c.name;
        std::string name;
        EXPECT_TRUE(ColorToIdent(c.color, name)) << c.name;
        EXPECT_EQ(name, c.name);
    }
}

TEST(ColorTest, WhatHasNoNameIsRefusedAndLeavesTheResultAlone) {
    for (const std::string_view name : {"clRouge", "clbtnface", "clRed ", ""}) {
        TColor color = clAqua;
        EXPECT_FALSE(IdentToColor(name, color)) << '"' << name << '"';
        EXPECT_EQ(color, clAqua) << '"' << name << '"';
    }
    std::string name = "kept";
    EXPECT_FALSE(ColorToIdent(0x123456, name));
    EXPECT_EQ(name, "kept");
}

} // namespace
} // namespace vcl::test
