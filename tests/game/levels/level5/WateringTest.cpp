// Watering and the end of the level: the water pours for exactly two seconds once the tank has
// tipped, the plant grows from a second after contact, the flowers bring Next 4.5 s after the
// tank has gone, and Next can be pressed from the moment it starts to slide in.
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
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

    ASSERT_TRUE(f.runUntil("WaterParticlesPlay", 2, 0.5));
    EXPECT_NEAR(f.stepTime("WaterParticlesPlay", 2) - contact, 0.4, 1e-6);
    EXPECT_FLOAT_EQ(f.alpha("seed2"), 0);
    EXPECT_TRUE(engine::soundPlaying(f.world(), "showerS"));
    EXPECT_TRUE(f.obj("watr").get<engine::ParticleEmitter>()->isPlaying());
    EXPECT_NEAR(f.obj("P2").localScale().x, 0, 1e-6);  // it waits a second after contact

    ASSERT_TRUE(f.runUntil("WaterSeedha", 2, 2.1));
    EXPECT_NEAR(f.stepTime("WaterSeedha", 2) - f.stepTime("WaterParticlesPlay", 2), 2, 1e-6);
    EXPECT_FALSE(engine::soundPlaying(f.world(), "showerS"));
    EXPECT_FALSE(f.obj("watr").get<engine::ParticleEmitter>()->isPlaying());
    EXPECT_EQ(f.played("showerS", "stop"), 2);
    EXPECT_GT(f.obj("P2").localScale().x, 0.3f);

    ASSERT_TRUE(f.runUntil("WaterIn", 3, 0.5));
    EXPECT_NEAR(f.stepTime("WaterIn", 3) - f.stepTime("WaterSeedha", 2), 0.4, 1e-6);
    EXPECT_NEAR(f.obj("waterTank").eulerAngles().z, 0, 1e-3);
    // The plant grows on while the tank goes back: 3 s from a second after contact.
    while (f.world().time() < contact + 4 + 2 * Level5::kStep) f.frames(1);
    EXPECT_NEAR(f.obj("P2").localScale().x, 1, 1e-6);
    EXPECT_NEAR(f.obj("P2").localScale().y, 1, 1e-6);
}

TEST(Level5Watering, NextComesFourAndAHalfSecondsAfterTheTankHasGone) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.runUntil("WaterOut"));
    f.childPlays = false;
    EXPECT_FALSE(f.buttonOn("Next"));
    const Vec3 nextWaits = f.at("Next");
    f.runFor(2.4);
    // The three in the middle come up together.
    EXPECT_FLOAT_EQ(f.obj("F7").localScale().x, f.obj("F8").localScale().x);
    EXPECT_FLOAT_EQ(f.obj("F8").localScale().x, f.obj("F9").localScale().x);
    EXPECT_GT(f.obj("F7").localScale().x, 0);
    EXPECT_FLOAT_EQ(f.obj("F10").localScale().x, 0);
    EXPECT_FALSE(f.buttonOn("Next"));

    ASSERT_TRUE(f.runUntil("NextCome", 1, 2.2));
    EXPECT_NEAR(f.stepTime("NextCome") - f.stepTime("WaterOut"), 4.5, 1e-6);
    for (int n = 1; n <= game::Scene5::kSpots; ++n)
        EXPECT_FLOAT_EQ(f.obj("F" + std::to_string(n)).localScale().x, 1) << n;
    EXPECT_TRUE(f.buttonOn("Next"));
    EXPECT_LT(planeDistance(f.at("Next"), nextWaits), 1e-5);  // it has not moved yet
    f.runFor(0.25);
    EXPECT_LT(planeDistance(f.at("Next"), {3.77f, -2.18f, 0}), 1e-5);
    EXPECT_TRUE(game::hasComponent(f.world(), "Next", "ButtonEffect"));
}

TEST(Level5Watering, PressedAsItSlidesInNextLeadsThroughTheLoadingScreenToLevel6) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.runUntil("NextCome"));
    f.childPlays = false;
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
