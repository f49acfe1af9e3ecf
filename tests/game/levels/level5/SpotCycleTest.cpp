// The walk over the spots that all three phases share: nothing can be touched before the shovel
// has arrived, each phase arms the spots one at a time by their exact names, all ten are tagged
// again before a later phase offers its tool, and after the tenth spot the phase ends half a
// second later.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/levels/level5/Level5Fixture.h"

namespace level5_test {
namespace {

TEST(Level5SpotCycle, NothingCanBeTouchedUntilTheShovelHasArrived) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    // Left over from an earlier visit: the first offer sets it again before anything reads it.
    game::GameManager::Instance().ColliderCount = 7;
    f.frames(1);
    for (int n = 1; n <= game::Scene5::kSpots; ++n) {
        EXPECT_FALSE(f.armed(spot(n))) << n;
        EXPECT_EQ(f.obj(spot(n)).tag(), "Mud") << n;
    }
    EXPECT_FALSE(f.armed("spon"));
    EXPECT_FALSE(f.enabled("packetP"));
    EXPECT_EQ(f.scene().counter, 0);

    // Half way in, the shovel is in view but cannot be picked up.
    f.runFor(1.5);
    f.pickUp(kShovel);
    f.letGo();
    EXPECT_EQ(f.read().soundCount("click"), 0);
    EXPECT_FALSE(f.has(kShovel));

    ASSERT_TRUE(f.runUntil("AddDrag1", 3));
    EXPECT_NEAR(f.stepTime("SponCome"), 1, 1e-6);
    EXPECT_NEAR(f.stepTime("AddDrag1"), 2, 1e-6);
    f.frames(1);
    EXPECT_TRUE(f.armed("spon"));
    EXPECT_TRUE(f.has(kShovel));
    EXPECT_FLOAT_EQ(f.alpha("Arrow1"), 1);
    EXPECT_LT(planeDistance(f.at("spon"), kShovel.rest), 1e-4);
    EXPECT_EQ(f.cc(), 1);
    EXPECT_EQ(f.scene().counter, 1);
    EXPECT_EQ(f.armedSpots(), 1);
    EXPECT_TRUE(f.armed("Mud1"));
}

// At every offer of every phase exactly one spot is armed: the one named "Mud" + n, up to "Mud10".
TEST(Level5SpotCycle, EachPhaseArmsTheSpotsOneByOneByTheirExactNames) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    for (const Tool* tool : kTools) {
        for (int n = 1; n <= game::Scene5::kSpots; ++n) {
            SCOPED_TRACE(std::string(tool->object) + " at spot " + std::to_string(n));
            ASSERT_TRUE(f.playUntilCall(tool->offered, n));
            EXPECT_EQ(f.cc(), n);
            EXPECT_EQ(f.scene().counter, n);
            EXPECT_EQ(f.armedSpots(), 1);
            EXPECT_TRUE(f.armed(spot(n)));
        }
        ASSERT_NE(f.world().find("Mud10"), nullptr);
        EXPECT_TRUE(f.armed("Mud10"));
    }
}

struct PhaseEnd {
    const char* entry;   // the step that walks on to the next spot
    const char* exit;    // and the one it schedules after the tenth
    const char* logLine; // written by the exit step (empty: none)
    const char* next;    // the step the exit step leads to
};

TEST(Level5SpotCycle, AfterTheTenthSpotThePhaseEndsHalfASecondLater) {
    const PhaseEnd ends[] = {
        {"SponCome", "SponOut", "", "SeedPacketCome"},
        {"PacketIn", "PacketOut", "Packet Out From Scene  ", "DigColliderTrue2"},
        {"WaterIn", "WaterOut", " Water Out from Scene ", "NextCome"},
    };
    Level5 f;
    ASSERT_TRUE(f.loaded);
    for (const PhaseEnd& e : ends) {
        SCOPED_TRACE(e.exit);
        // Once to reach the first spot, then once after each of the ten.
        ASSERT_TRUE(f.playUntilCall(e.entry, 11));
        EXPECT_EQ(f.scene().counter, 0);
        EXPECT_EQ(f.cc(), 0);
        EXPECT_EQ(f.armedSpots(), 0);
        EXPECT_EQ(f.timesCalled(e.exit), 0);
        ASSERT_TRUE(f.playUntilCall(e.exit, 1, 1));
        EXPECT_NEAR(f.stepTime(e.exit) - f.nthStepTime(e.entry, 11), 0.5, 1e-6);
        if (*e.logLine) {
            EXPECT_EQ(f.logCount(e.logLine), 1);
        }
        EXPECT_EQ(f.timesCalled(e.entry), 11);
        ASSERT_TRUE(f.playUntilCall(e.next, 1, 6));
    }
    EXPECT_EQ(f.logCount("Packet Out From Scene  "), 1);
    EXPECT_EQ(f.logCount(" Water Out from Scene "), 1);
}

// Each phase leaves every spot untagged; the next one tags all ten again before it offers its tool.
TEST(Level5SpotCycle, EverySpotIsTaggedAgainBeforeTheNextToolIsOffered) {
    struct Moment {
        const char* step;
        const char* tag;
    };
    const Moment moments[] = {{"SponOut", "Untagged"}, {"PacketDrag", "Mud"}, {"PacketOut", "Untagged"},
                              {"WaterDrag", "Mud"}, {"WaterOut", "Untagged"}};
    Level5 f;
    ASSERT_TRUE(f.loaded);
    for (const Moment& m : moments) {
        ASSERT_TRUE(f.playUntilCall(m.step, 1));
        for (int n = 1; n <= game::Scene5::kSpots; ++n)
            EXPECT_EQ(f.obj(spot(n)).tag(), m.tag) << "at " << m.step << ", spot " << n;
    }
}

}  // namespace
}  // namespace level5_test
