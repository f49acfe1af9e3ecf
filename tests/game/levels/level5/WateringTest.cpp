// Watering and the end of the level: the water pours for exactly two seconds once the tank has
// tipped, the plant grows from a second after contact, the flowers bring Next 4.5 s after the
// tank has gone, and Next can be pressed from the moment it starts to slide in.
#include <gtest/gtest.h>

#include "tests/game/levels/level5/Level5Fixture.h"

namespace level5_test {
namespace {

TEST(Level5Watering, TheWaterPoursForExactlyTwoSecondsAndThePlantGrows) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.offeredAt(kTank, 2));
    f.pickUp(kTank);
    ASSERT_TRUE(f.carryTo(kTank, f.onto(kTank, "Mud2")));
    const double contact = f.world().time();
    EXPECT_FLOAT_EQ(f.alpha("seed2"), 1);

    ASSERT_TRUE(f.runUntilCall("WaterParticlesPlay", 2, 0.5));
    EXPECT_NEAR(f.nthStepTime("WaterParticlesPlay", 2) - contact, 0.4, 1e-6);
    EXPECT_FLOAT_EQ(f.alpha("seed2"), 0);
    EXPECT_TRUE(f.sound("showerS"));
    EXPECT_TRUE(f.emitting("watr"));
    EXPECT_NEAR(f.obj("P2").localScale().x, 0, 1e-6);  // it waits a second after contact

    ASSERT_TRUE(f.runUntilCall("WaterSeedha", 2, 2.1));
    EXPECT_NEAR(f.nthStepTime("WaterSeedha", 2) - f.nthStepTime("WaterParticlesPlay", 2), 2, 1e-6);
    EXPECT_FALSE(f.sound("showerS"));
    EXPECT_FALSE(f.emitting("watr"));
    EXPECT_EQ(f.read().soundCount("showerS", "stop"), 2);
    EXPECT_GT(f.obj("P2").localScale().x, 0.3f);

    ASSERT_TRUE(f.runUntilCall("WaterIn", 3, 0.5));
    EXPECT_NEAR(f.nthStepTime("WaterIn", 3) - f.nthStepTime("WaterSeedha", 2), 0.4, 1e-6);
    EXPECT_NEAR(f.obj("waterTank").eulerAngles().z, 0, 1e-3);
    // The plant grows on while the tank goes back: 3 s from a second after contact.
    while (f.world().time() < contact + 4 + 2 * Level5::kStep) f.frames(1);
    EXPECT_NEAR(f.obj("P2").localScale().x, 1, 1e-6);
    EXPECT_NEAR(f.obj("P2").localScale().y, 1, 1e-6);
}

TEST(Level5Watering, NextComesFourAndAHalfSecondsAfterTheTankHasGone) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("WaterOut", 200));
    EXPECT_FALSE(f.enabled("Next"));
    const Vec3 nextWaits = f.at("Next");
    f.runFor(2.4);
    // The three in the middle come up together.
    EXPECT_FLOAT_EQ(f.obj("F7").localScale().x, f.obj("F8").localScale().x);
    EXPECT_FLOAT_EQ(f.obj("F8").localScale().x, f.obj("F9").localScale().x);
    EXPECT_GT(f.obj("F7").localScale().x, 0);
    EXPECT_FLOAT_EQ(f.obj("F10").localScale().x, 0);
    EXPECT_FALSE(f.enabled("Next"));

    ASSERT_TRUE(f.runUntil("NextCome", 2.2));
    EXPECT_NEAR(f.stepTime("NextCome") - f.stepTime("WaterOut"), 4.5, 1e-6);
    for (int n = 1; n <= game::Scene5::kSpots; ++n)
        EXPECT_FLOAT_EQ(f.obj("F" + std::to_string(n)).localScale().x, 1) << n;
    EXPECT_TRUE(f.enabled("Next"));
    EXPECT_LT(planeDistance(f.at("Next"), nextWaits), 1e-5);  // it has not moved yet
    f.runFor(0.25);
    EXPECT_LT(planeDistance(f.at("Next"), {3.77f, -2.18f, 0}), 1e-5);
    EXPECT_TRUE(f.hasComponent("Next", "ButtonEffect"));
}

TEST(Level5Watering, PressedAsItSlidesInNextLeadsThroughTheLoadingScreenToLevel6) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextCome", 200));
    f.runFor(0.1);
    const Vec3 p = f.at("Next");
    ASSERT_GT(p.x, 3.9f);  // still on its way
    f.down(p.x, p.y);
    f.frames(1);
    EXPECT_EQ(f.timesCalled("clickNext"), 1);
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 7);
    EXPECT_EQ(f.world().sceneName(), "loading");
    EXPECT_EQ(f.world().sceneIndex(), 1);
}

}  // namespace
}  // namespace level5_test
