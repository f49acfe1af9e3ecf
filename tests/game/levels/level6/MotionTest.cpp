// How level 6 moves things, read part-way through each move while the child plays: the bottle's
// way in and out, the bucket's way in and its slide aside once full, and Next; and where the
// bottle and the full bucket go, against the camera.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/levels/level6/Level6Fixture.h"
#include "tests/support/GoneTable.h"
#include "tests/support/MotionTable.h"

namespace level6_test {
namespace {

using engine::EaseCurve;
using testing_support::MotionRow;
using R = testing_support::Reading;

// Start makes the fixture's constructor return before any time has run, so even the bottle's
// entrance is still ahead. The default phase would already have run on to AddDrag1, which comes
// after SprayCome.
TEST(Level6Motion, EachMoveTakesItsTimeAndCurve) {
    Level6 f(Level6::Phase::Start);
    // When the level fails to load, the constructor just returns early, so the test has to stop
    // here itself.
    ASSERT_TRUE(f.loaded);
    // Each vegetable dropped in becomes a child of the bucket. The count reaches 21 with all ten
    // inside, so giving the bucket another child of its own would change this number.
    auto bucketFull = [&f] { return f.obj("bucket").childCount() == 21; };
    // A move along both axes takes a row for X and one for Y. The bucket's slide names no step and
    // starts from bucketFull instead. Its sample times include the one-second wait: 0.9 falls
    // before the slide begins, and 1.05 is 0.05 s into it.
    const std::vector<MotionRow> rows = {
        {"the bottle comes in over 1 s, elastic", "SprayCome", 1, "spray", R::X, kBottleRests.x, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.4}},
        {"the bottle comes in to the height where it rests", "SprayCome", 1, "spray", R::Y, kBottleRests.y, 1, 0,
         EaseCurve::OutElastic, {0.1, 0.2}},
        {"the bottle goes away right over 1 s, elastic", "SprayOut", 1, "spray", R::X, 8.5f, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.4}},
        {"the bottle goes away to the height of 0.005", "SprayOut", 1, "spray", R::Y, 0.005f, 1, 0,
         EaseCurve::OutElastic, {0.1, 0.2}},
        {"the bucket comes in over 1 s, elastic", "BucketCome", 1, "bucket", R::X, kBucketStands.x, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.4}},
        {"the bucket comes up to where it stands", "BucketCome", 1, "bucket", R::Y, kBucketStands.y, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2}},
        {"full, the bucket slides aside over 1 s, a second later, elastic", nullptr, 1, "bucket", R::X, 6.4f, 1, 1,
         EaseCurve::OutElastic, {0.9, 1.05, 1.1, 1.2, 1.4}, 0, bucketFull},
        {"full, the bucket slides up to 2.14 below the middle", nullptr, 1, "bucket", R::Y, -2.14f, 1, 1,
         EaseCurve::OutElastic, {1.05, 1.1, 1.2}, 0, bucketFull},
        {"Next comes in over 0.2 s with a bounce", "NextCome", 1, "Next", R::X, 3.83f, 0.2f, 0, EaseCurve::OutBounce,
         {0.05, 0.1, 0.15}},
        {"Next comes in to the height of -2.18", "NextCome", 1, "Next", R::Y, -2.18f, 0.2f, 0, EaseCurve::OutBounce,
         {0.05, 0.1, 0.15}},
    };
    testing_support::checkMotion(f, rows);
}

TEST(Level6Motion, TheBottleAndTheFullBucketLeaveTheScreen) {
    Level6 f(Level6::Phase::Start);
    ASSERT_TRUE(f.loaded);
    // Both rows share one playthrough, in which BucketCome comes before NextCome.
    testing_support::checkGone(f, {
        {"the bottle, put away after the tenth pest", "spray", "BucketCome", 1},
        {"the bucket with every vegetable in it, slid aside", "bucket", "NextCome", 1},
    });
}

}  // namespace
}  // namespace level6_test
