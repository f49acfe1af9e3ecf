// The simulated child plays level 6 to its end with pointer input only, as the issue describes:
// every pest sprayed over two holds (three in the first), every vegetable into the bucket with
// one of them let go short of it first, and Next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/level6/Level6Fixture.h"

using level6_test::Level6;

namespace {

TEST(Level6Play, TheChildSpraysEveryPestPicksEveryVegetableAndTapsNext) {
    Level6 w(Level6::Phase::Start);
    ASSERT_TRUE(w.loaded);
    w.withoutLoadingScreen();
    int sprayedInFirstHold = -1;
    ASSERT_TRUE(w.playUntil(
        [&w, &sprayedInFirstHold] {
            if (sprayedInFirstHold < 0 && w.stops("spraySound") == 1) sprayedInFirstHold = w.state().LeftCount;
            return w.world().unbuiltSceneRequested() >= 0;
        },
        90, "Next pressed"));
    EXPECT_EQ(w.world().unbuiltSceneRequested(), 1) << "Next was pressed";
    EXPECT_EQ(w.state().sceneNumber, 8);
    EXPECT_EQ(w.world().faultCount(), 0);

    EXPECT_EQ(sprayedInFirstHold, 3);
    EXPECT_EQ(w.plays("spraySound"), 2) << "two holds";
    EXPECT_EQ(w.state().LeftCount, 0);
    EXPECT_EQ(w.state().PestNum, 10);
    for (int n = 1; n <= game::kPests; ++n) EXPECT_EQ(w.obj(game::pestName(n)).localScale().x, 0.f) << n;

    int taken = 0;
    for (const auto& line : w.read().logSince(0)) taken += line == "in req";
    EXPECT_EQ(taken, 10);
    EXPECT_EQ(w.plays("click"), 11) << "ten vegetables and one picked up twice";
    EXPECT_EQ(w.obj("bucket").childCount(), 21);

    EXPECT_EQ(w.levelSteps(), (std::vector<std::string>{"SprayCome", "AddDrag1", "SprayOut", "BucketCome", "AddDrag2", "NextCome",
                                               "clickNext"}));
}

}  // namespace
