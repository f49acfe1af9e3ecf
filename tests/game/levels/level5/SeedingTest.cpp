// Seeding: the packet's top is cut off once, and only once the packet has arrived; every seed
// flies from the tipped packet into its spot, drawn at order 13 from the moment of contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/level5/Level5Fixture.h"

namespace level5_test {
namespace {

TEST(Level5Seeding, ThePacketsTopIsCutOnceAndNotBeforeThePacketHasArrived) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("SeedPacketCome", 60));
    f.runFor(0.3);  // on its way in, well inside the view
    ASSERT_LT(f.at("packet").x, 5);
    f.tap("packetP");
    EXPECT_EQ(f.timesCalled("clickCut"), 0);

    ASSERT_TRUE(f.runUntil("CutPacketOn", 1));
    f.frames(1);
    EXPECT_TRUE(f.enabled("packetP"));
    EXPECT_FLOAT_EQ(f.alpha("Arrow"), 1);
    EXPECT_NEAR(f.at("Arrow").x, 3.8f, 1e-4);
    EXPECT_LE(f.at("Arrow").y, 1.52f + 1e-4);  // bobbing down from there
    EXPECT_GE(f.at("Arrow").y, 1.52f - 0.2f - 1e-4);

    f.tap("packetP");
    EXPECT_EQ(f.timesCalled("clickCut"), 1);
    EXPECT_FALSE(f.enabled("packetP"));
    EXPECT_FLOAT_EQ(f.alpha("Arrow"), 0);
    f.tap("packetP");  // it is still within reach as it flies off
    EXPECT_EQ(f.timesCalled("clickCut"), 1);

    ASSERT_TRUE(f.runUntil("Seeding", 1.1));
    EXPECT_NEAR(f.stepTime("Seeding") - f.stepTime("clickCut"), 1, 1e-6);
    const engine::Color top = f.obj("packetP").get<engine::Sprite>()->tint;
    EXPECT_EQ((std::vector<float>{top.r, top.g, top.b, top.a}), (std::vector<float>{0, 0, 0, 0}));
    ASSERT_TRUE(f.runUntil("PacketIn", 1));
    EXPECT_NEAR(f.stepTime("PacketIn") - f.stepTime("Seeding"), 0.5, 1e-6);
}

TEST(Level5Seeding, TheSeedIsDrawnAtOrder13FromContactAndLandsUprightInItsSpot) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.offeredAt(kPacket, 5));
    EXPECT_FLOAT_EQ(f.alpha("seed5"), 0);
    EXPECT_NE(f.order("seed5"), 13);
    f.pickUp(kPacket);
    ASSERT_TRUE(f.carryTo(kPacket, f.onto(kPacket, "Mud5")));
    EXPECT_EQ(f.order("seed5"), 13);
    EXPECT_FLOAT_EQ(f.alpha("seed5"), 1);
    EXPECT_EQ(f.order("seed6"), 12);  // the others wait in the packet

    // The packet tips over; the seed leaves it from where it was, spinning as it flies.
    ASSERT_TRUE(f.runUntilCall("SeedMove", 5, 0.6));
    EXPECT_NEAR(f.nthStepTime("SeedMove", 5) - f.nthStepTime("PacketRotate", 5), 0.5, 1e-6);
    EXPECT_EQ(f.obj("seed5").parent(), &f.obj("Scene5"));
    const Vec3 leaves = f.at("seed5");
    EXPECT_GT(planeDistance(leaves, f.at("Mud5")), 0.3);
    f.runFor(0.5);
    const float spinning = f.obj("seed5").eulerAngles().z;
    f.frames(3);
    EXPECT_NE(f.obj("seed5").eulerAngles().z, spinning);

    ASSERT_TRUE(f.runUntilCall("PacketRotateBack", 5, 1.1));
    EXPECT_NEAR(f.nthStepTime("PacketRotateBack", 5) - f.nthStepTime("SeedMove", 5), 1, 1e-6);
    EXPECT_LT(planeDistance(f.at("seed5"), f.at("Mud5")), 1e-4);
    EXPECT_EQ(f.order("seed5"), 13);
    f.runFor(0.2);
    const float z = f.obj("seed5").eulerAngles().z;
    EXPECT_TRUE(z < 1e-3f || z > 360 - 1e-3f) << z;
    ASSERT_TRUE(f.runUntilCall("PacketMoveBack", 5, 0.3));
    EXPECT_NEAR(f.obj("packet").eulerAngles().z, 0, 1e-3);
}

}  // namespace
}  // namespace level5_test
