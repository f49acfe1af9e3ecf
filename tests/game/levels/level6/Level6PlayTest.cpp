// The simulated child plays level 6 to its end with pointer input only, as the issue describes:
// every pest sprayed over two holds (three in the first), every vegetable into the bucket with
// one of them let go short of it first, and Next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.h"
#include "game/autoplay/Autoplay.h"
#include "tests/game/levels/level6/Level6World.h"

using level6_test::Level6World;

namespace {

TEST(Level6Play, TheChildSpraysEveryPestPicksEveryVegetableAndTapsNext) {
    Level6World w(Level6World::Phase::Start);
    ASSERT_TRUE(w.loaded);
    auto table = game::buildTable();
    table[1].clear();  // the run stops where the loading screen would open
    w.f.world().setBuildTable(table);
    game::Autoplayer child(w.f.world(), w.f.player());
    int sprayedInFirstHold = -1;
    for (int i = 0; i < 90 * 60 && w.f.world().unbuiltSceneRequested() < 0; ++i) {
        child.beforeFrame();
        w.f.frames(1);
        if (sprayedInFirstHold < 0 && w.stops("spraySound") == 1) sprayedInFirstHold = w.state().LeftCount;
    }
    EXPECT_EQ(w.f.world().unbuiltSceneRequested(), 1) << "Next was pressed";
    EXPECT_EQ(w.state().sceneNumber, 8);
    EXPECT_EQ(w.f.world().faultCount(), 0);

    EXPECT_EQ(sprayedInFirstHold, 3);
    EXPECT_EQ(w.plays("spraySound"), 2) << "two holds";
    EXPECT_EQ(w.state().LeftCount, 0);
    EXPECT_EQ(w.state().PestNum, 10);
    for (int n = 1; n <= game::kPests; ++n) EXPECT_EQ(w.obj(game::pestName(n)).localScale().x, 0.f) << n;

    int taken = 0;
    for (auto* e : w.f.trace().of("log")) taken += e->text("text") == "in req";
    EXPECT_EQ(taken, 10);
    EXPECT_EQ(w.plays("click"), 11) << "ten vegetables and one picked up twice";
    EXPECT_EQ(w.obj("bucket").childCount(), 21);

    std::vector<std::string> steps;
    for (const auto& s : w.f.steps())
        if (s.rfind("Scene6.", 0) == 0) steps.push_back(s.substr(7));
    EXPECT_EQ(steps, (std::vector<std::string>{"SprayCome", "AddDrag1", "SprayOut", "BucketCome", "AddDrag2", "NextCome",
                                               "clickNext"}));
}

}  // namespace
