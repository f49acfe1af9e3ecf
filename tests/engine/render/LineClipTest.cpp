// Lines are cut to the rectangle round the screen before SDL walks them pixel by pixel; within
// it they are left exactly as they are, so the pictures of the game do not change.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/LineClip.h"

using namespace engine;

namespace {

// The first test checks how far the clip rectangle reaches beyond the letterboxed screen, the
// second how a segment is cut to such a rectangle. clipSegment overwrites the ends it is given and
// returns whether anything is left to draw.
TEST(LineClip, TheRectangleIsTheScreenWithAScreenMoreOnEverySide) {
    Letterbox box;
    box.x = 10;
    box.y = 20;
    box.width = 100;
    box.height = 50;
    const ClipRect r = lineClipRect(box);
    EXPECT_FLOAT_EQ(r.left, -90);
    EXPECT_FLOAT_EQ(r.top, -30);
    EXPECT_FLOAT_EQ(r.right, 210);
    EXPECT_FLOAT_EQ(r.bottom, 120);
}

TEST(LineClip, LinesAreKeptCutOrDropped) {
    const ClipRect r{0, 0, 100, 100};
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // In the slanting case the line is y = x + 110, so it is already at 110, below the bottom
    // edge, when it reaches x = 0: its bounding box overlaps the rectangle but the line misses it.
    const struct {
        const char* name;
        float in[4];
        bool drawn;
        float out[4];
    } cases[] = {
        {"inside, untouched", {10.3f, 20.7f, 90.1f, 80.9f}, true, {10.3f, 20.7f, 90.1f, 80.9f}},
        {"a billion pixels down", {50, 10, 50, 1e9f}, true, {50, 10, 50, 100}},
        {"across from far left to far right", {-1e9f, 50, 1e9f, 50}, true, {0, 50, 100, 50}},
        {"a diagonal through a corner", {-100, -100, 200, 200}, true, {0, 0, 100, 100}},
        {"wholly outside", {200, 0, 300, 100}, false, {}},
        {"outside, slanting past a corner", {-50, 60, 60, 170}, false, {}},
        {"an infinite end", {50, 50, 50, inf}, false, {}},
        {"a NaN", {nan, 50, 50, 50}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
        ASSERT_EQ(clipSegment(r, x0, y0, x1, y1), c.drawn);
        // A dropped line has no expected ends, so what the four values hold after false is left
        // open.
        if (!c.drawn) continue;
        EXPECT_NEAR(x0, c.out[0], 1e-3);
        EXPECT_NEAR(y0, c.out[1], 1e-3);
        EXPECT_NEAR(x1, c.out[2], 1e-3);
        EXPECT_NEAR(y1, c.out[3], 1e-3);
    }
}

}  // namespace
