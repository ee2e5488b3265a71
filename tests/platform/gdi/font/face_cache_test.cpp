// The face cache must stay bounded however the program asks for fonts: it forgets faces
// nobody holds any more, and any number of unknown families falling back to one live face
// must not grow its memo of requests without end.

#include "platform/gdi/font/face_cache.h"
#include "platform/gdi/font/face_finder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

std::shared_ptr<gdi::FontFace> arial(LONG height) {
    LOGFONT font{};
    font.lfHeight = height;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Arial");
    auto face = gdi::open_face(font);
    EXPECT_TRUE(face) << gdi::face_error();
    return face;
}

TEST(FontFaceCache, ForgetsFacesNobodyHolds) {
    gdi::FontFaceCache cache;
    auto kept = arial(-13);
    cache.remember(gdi::FaceKey{"kept.ttf", 0, 13}, kept);
    cache.remember(gdi::FaceKey{"released.ttf", 0, 14}, arial(-14));
    EXPECT_FALSE(cache.find(gdi::FaceKey{"released.ttf", 0, 14}));

    cache.remember(gdi::FaceKey{"kept.ttf", 1, 13}, kept);
    EXPECT_EQ(cache.face_count(), 2u);
    EXPECT_EQ(cache.find(gdi::FaceKey{"kept.ttf", 0, 13}), kept);
}

TEST(FontFaceCache, BoundsTheRequestsRememberedForOneFace) {
    gdi::FontFaceCache cache;
    auto face = arial(-13);
    for (int i = 0; i < 500; ++i) {
        cache.remember(gdi::RequestKey{"unknown family " + std::to_string(i), false, false, -13},
                       face);
        ASSERT_LE(cache.request_count(), gdi::FontFaceCache::max_requests);
    }
    EXPECT_EQ(cache.find(gdi::RequestKey{"unknown family 499", false, false, -13}), face);
}

} // namespace
