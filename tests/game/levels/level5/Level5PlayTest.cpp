// The simulated child plays the garden bed from the start to the loading screen with pointer
// input only, and the level holds its rules all the way: one spot armed at a time and always the
// current one, every spot finished once by each tool and only under the child's finger, and the
// phases in their order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/levels/level5/Level5Fixture.h"

namespace level5_test {
namespace {

TEST(Level5Play, TheChildDigsSowsAndWatersEverySpotOnceAndPressesNext) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    int contactsWithoutFinger = 0;
    int framesWithAStrangeSpotArmed = 0;
    std::vector<int> contactSpots;  // the spot each contact finished, in order
    int contactsSoFar = 0;
    bool started = false;  // the first ask comes before the scene's first frame
    // Asked before every frame the child plays: the state the frame before left.
    const bool left = f.playUntil([&] {
        if (f.world().sceneName() != "level5") return true;
        if (!std::exchange(started, true)) return false;
        const int armed = f.armedSpots();
        if (armed > 1 || (armed == 1 && !f.armed(spot(f.cc())))) ++framesWithAStrangeSpotArmed;
        int contacts = 0;
        for (const Tool* t : kTools) contacts += f.logCount(t->logLine);
        if (contacts > contactsSoFar) {
            contactSpots.push_back(f.cc());
            if (!engine::Input::of(f.world()).pointerHeld()) ++contactsWithoutFinger;
            contactsSoFar = contacts;
        }
        return false;
    }, 200, "the loading screen");
    EXPECT_TRUE(left);
    EXPECT_EQ(f.world().sceneName(), "loading");
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 7);
    EXPECT_EQ(f.world().faultCount(), 0);
    EXPECT_EQ(framesWithAStrangeSpotArmed, 0);
    EXPECT_EQ(contactsWithoutFinger, 0) << "a tool finished a spot on its way back to its rest place";

    std::vector<int> expected;
    for (int phase = 0; phase < 3; ++phase)
        for (int n = 1; n <= game::Scene5::kSpots; ++n) expected.push_back(n);
    EXPECT_EQ(contactSpots, expected);
    for (const Tool* t : kTools) {
        EXPECT_EQ(f.logCount(t->logLine), 10) << t->object;
        EXPECT_EQ(f.timesCalled(t->contact), 10) << t->object;
    }
    EXPECT_EQ(f.timesCalled("clickCut"), 1);

    // Each phase ends before the next begins.
    EXPECT_LT(f.stepTime("SponOut"), f.stepTime("SeedPacketCome"));
    EXPECT_LT(f.nthStepTime("ShowelRotate", 10), f.stepTime("SponOut"));
    EXPECT_LT(f.nthStepTime("PacketRotate", 10), f.stepTime("PacketOut"));
    EXPECT_LT(f.stepTime("PacketOut"), f.stepTime("WaterIn"));
    EXPECT_LT(f.nthStepTime("WaterRotate", 10), f.stepTime("WaterOut"));
    EXPECT_EQ(f.timesCalled("clickNext"), 1);
}

}  // namespace
}  // namespace level5_test
