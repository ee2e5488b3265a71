// Measuring a text in a font: the extent of the font's own face, and that face kept by the font
// rather than opened and dropped for each call (a control measures its caption again at every
// change of font, caption or size, and each face opened anew loads its file and hints every
// glyph again).

#include "graphics_test.h"
#include "platform/gdi/font/face_finder.h"
#include "platform/vcl/graphics/text_extent.h"

#include <cstdio>
#include <memory>

namespace vcl::test {
namespace {

using TextExtentTest = VclTest;

LOGFONT arial(int height) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Arial");
    return font;
}

TEST_F(TextExtentTest, IsTheExtentOfTheFontsFace) {
    TFont font;
    font.set_Name("Arial");
    font.set_Height(-19);
    const auto face = gdi::open_face(arial(-19));
    ASSERT_TRUE(face) << gdi::face_error();
    const SIZE expected = face->extent("Opérations");
    const TSize extent = text_extent(font, "Opérations");
    EXPECT_EQ(extent.cx, expected.cx);
    EXPECT_EQ(extent.cy, expected.cy);
}

TEST_F(TextExtentTest, TheFontKeepsTheFaceItMeasuredWithForAsLongAsItLives) {
    std::weak_ptr<gdi::FontFace> face;
    {
        TFont font;
        font.set_Name("Arial");
        font.set_Height(-23);
        (void)text_extent(font, "1");
        // Nothing else holds a face of this size: one that outlives the open is the font's.
        face = gdi::open_face(arial(-23));
        EXPECT_FALSE(face.expired()) << "the face measured with was dropped after the call";
    }
    EXPECT_TRUE(face.expired()) << "the face outlived its font";
}

} // namespace
} // namespace vcl::test
