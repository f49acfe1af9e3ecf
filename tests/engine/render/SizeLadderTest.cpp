// The sizes pictures, text and particles are rasterised at: never smaller than asked (so nothing is
// drawn blurred by enlarging), little larger, and few of them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/render/SizeLadder.h"

namespace {

TEST(SizeLadder, ExactWhenSmallThenTheNextRungAtMostNinePercentUp) {
    for (int px = 1; px <= 16; ++px) EXPECT_EQ(engine::ladderSize(static_cast<float>(px)), px);
    EXPECT_EQ(engine::ladderSize(15.2f), 16);
    std::set<int> rungs;
    for (float px = 17; px <= 4000; px *= 1.003f) {
        const int v = engine::ladderSize(px);
        EXPECT_GE(v, px) << px;
        EXPECT_LE(v, std::ceil(px * 1.0905f)) << px;
        rungs.insert(v);
    }
    // Eight rungs to each doubling from 17 to 4000 pixels, not one size per pixel.
    EXPECT_LE(rungs.size(), 8u * 8u + 1u);
}

TEST(SizeLadder, NothingIsLargerThanTheLimitOrSmallerThanAPixel) {
    EXPECT_EQ(engine::ladderSize(5000), engine::kMaxRasterSize);
    EXPECT_EQ(engine::ladderSize(std::numeric_limits<float>::infinity()), engine::kMaxRasterSize);
    for (float bad : {0.f, 0.4f, -3.f, std::numeric_limits<float>::quiet_NaN()}) EXPECT_EQ(engine::ladderSize(bad), 1) << bad;
}

}  // namespace
