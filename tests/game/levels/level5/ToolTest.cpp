// The shovel, the packet and the tank: picked up they point "Arrow" at the current spot and draw
// above the bed; let go before their zone has met the spot they go back where they rest; dragged
// over any other spot nothing happens; on contact with the current spot they are taken from the
// finger at once, there and then.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Volumes.h"
#include "tests/game/levels/level5/Level5Fixture.h"

namespace level5_test {
namespace {

const Vec3 kInTheSky{0.5f, 1.8f, 0};

struct Offer {
    const Tool* tool;
    int spot;
    int restOrder;  // the scene gives 50; a tool that has finished a spot kept 100
};

TEST(Level5Tools, LetGoAwayFromTheSpotAToolGoesBackAndTheSpotWaits) {
    const Offer offers[] = {{&kShovel, 1, 50}, {&kShovel, 2, 100}, {&kPacket, 1, 50},
                            {&kPacket, 2, 100}, {&kTank, 1, 50},   {&kTank, 2, 100}};
    for (const Offer& o : offers) {
        const Tool& tool = *o.tool;
        SCOPED_TRACE(std::string(tool.object) + " at spot " + std::to_string(o.spot));
        Level5 f;
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.offeredAt(tool, o.spot));
        const Vec3 rest = f.at(tool.object);
        EXPECT_LT(planeDistance(rest, tool.rest), 1e-4);
        EXPECT_EQ(f.order(tool.object), o.restOrder);
        const int clicks = f.read().soundCount("click");

        f.pickUp(tool);
        EXPECT_EQ(f.order(tool.object), 100);
        EXPECT_EQ(f.read().soundCount("click"), clicks + 1);
        EXPECT_FLOAT_EQ(f.alpha("Arrow1"), 0);
        EXPECT_FLOAT_EQ(f.alpha("Arrow"), 1);
        const Vec3 hint = f.at(spot(o.spot)) + Vec3{0, 0.5f, 0};
        EXPECT_NEAR(f.at("Arrow").x, hint.x, 1e-4);
        EXPECT_NEAR(f.at("Arrow").y, hint.y, 1e-4);  // it starts bobbing down from there next frame

        EXPECT_FALSE(f.carryTo(tool, kInTheSky));
        EXPECT_LT(planeDistance(f.at(tool.object), kInTheSky), 1e-3);
        EXPECT_NEAR(f.at(tool.object).z, 0, 1e-6);
        f.letGo();
        EXPECT_LT(planeDistance(f.at(tool.object), rest), 1e-5);
        EXPECT_EQ(f.order(tool.object), o.restOrder);
        EXPECT_FLOAT_EQ(f.alpha("Arrow"), 0);
        EXPECT_FLOAT_EQ(f.alpha("Arrow1"), 1);
        EXPECT_TRUE(f.has(tool));
        EXPECT_TRUE(f.armed(spot(o.spot)));
        EXPECT_EQ(f.obj(spot(o.spot)).tag(), "Mud");
        EXPECT_EQ(f.timesCalled(tool.contact), o.spot - 1);
    }
}

TEST(Level5Tools, DraggedOverAnotherSpotAToolDoesNothingThere) {
    for (const Tool* tool : kTools) {
        SCOPED_TRACE(tool->object);
        Level5 f;
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.offeredAt(*tool, 1));
        f.pickUp(*tool);
        // Over a spot still to come, then one already done (the packet's and tank's turn).
        EXPECT_FALSE(f.carryTo(*tool, f.onto(*tool, "Mud6")));
        f.frames(5);
        EXPECT_FALSE(f.carryTo(*tool, f.onto(*tool, "Mud7")));
        f.frames(5);
        EXPECT_TRUE(f.has(*tool));
        EXPECT_TRUE(f.armed("Mud1"));
        EXPECT_EQ(f.timesCalled(tool->contact), 0);
        // And on to the right one.
        EXPECT_TRUE(f.carryTo(*tool, f.onto(*tool, "Mud1")));
    }
}

TEST(Level5Tools, OnContactTheToolIsTakenFromTheFingerWhereItIs) {
    const Offer offers[] = {{&kShovel, 3, 100}, {&kPacket, 1, 50}, {&kTank, 3, 100}};
    for (const Offer& o : offers) {
        const Tool& tool = *o.tool;
        SCOPED_TRACE(tool.object);
        Level5 f;
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.offeredAt(tool, o.spot));
        const Vec3 rest = f.at(tool.object);
        const int contacts = f.logCount(tool.logLine);
        f.pickUp(tool);
        ASSERT_TRUE(f.carryTo(tool, f.onto(tool, spot(o.spot))));
        EXPECT_TRUE(engine::Input::of(f.world()).pointerHeld());
        EXPECT_EQ(f.timesCalled(tool.contact), o.spot);
        EXPECT_FALSE(f.has(tool));
        EXPECT_FALSE(f.armed(tool.object));
        EXPECT_FALSE(f.armed(spot(o.spot)));
        EXPECT_EQ(f.obj(spot(o.spot)).tag(), "Untagged");
        EXPECT_FLOAT_EQ(f.alpha("Arrow"), 0);
        EXPECT_FLOAT_EQ(f.alpha("Arrow1"), 0);

        // The finger goes on and lets go far away: the tool no longer follows nor goes back.
        const Vec3 left = f.at(tool.object);
        f.move(kInTheSky.x, kInTheSky.y);
        f.frames(1);
        EXPECT_NEAR(f.at(tool.object).x, left.x, 1e-5);
        f.letGo();
        EXPECT_GT(planeDistance(f.at(tool.object), rest), 1);
        EXPECT_EQ(f.order(tool.object), 100);
        EXPECT_FLOAT_EQ(f.alpha("Arrow1"), 0);
        EXPECT_EQ(f.logCount(tool.logLine), contacts + 1);
    }
}

TEST(Level5Tools, TheShovelBringsUpTheHeapOverItself) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.offeredAt(kShovel, 2));
    EXPECT_FLOAT_EQ(f.alpha("mud2"), 0);
    f.pickUp(kShovel);
    ASSERT_TRUE(f.carryTo(kShovel, f.onto(kShovel, "Mud2")));
    EXPECT_EQ(f.order("mud2"), 101);
    EXPECT_FLOAT_EQ(f.alpha("mud2"), 1);
    EXPECT_GT(f.order("mud2"), f.order("spon"));
    // Tipped in, then standing beside the spot while the heap crumbles and the earth spreads.
    ASSERT_TRUE(f.runUntilCall("MudParticleMove", 2, 1));
    EXPECT_NEAR(f.at("spon").x, f.at("Mud2").x - 0.6f, 1e-4);
    ASSERT_TRUE(f.runUntilCall("ShowelMoveBack", 2, 2.1));
    EXPECT_NEAR(f.obj("mud2").localScale().x, 0, 1e-5);
    EXPECT_NEAR(f.obj("Smud2").localScale().x, 1, 1e-5);
}

TEST(Level5Tools, ThePacketAndTheTankJumpToTheirPlaceBesideTheSpot) {
    struct Jump {
        const Tool* tool;
        Vec3 beside;
    };
    const Jump jumps[] = {{&kPacket, {-0.5f, 0.65f, 0}}, {&kTank, {1.1f, 1.1f, 0}}};
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.tool->object);
        Level5 f;
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.offeredAt(*j.tool, 4));
        // Whatever size it had, the tank is at full size once it waters.
        f.obj(j.tool->object).setLocalScale({1.3f, 1.3f, 1});
        f.pickUp(*j.tool);
        ASSERT_TRUE(f.carryTo(*j.tool, f.onto(*j.tool, "Mud4")));
        const Vec3 p = f.obj(j.tool->object).localPosition();
        const Vec3 s = f.obj("Mud4").localPosition();
        EXPECT_NEAR(p.x, s.x + j.beside.x, 1e-5);
        EXPECT_NEAR(p.y, s.y + j.beside.y, 1e-5);
        const Vec3 scale = f.obj(j.tool->object).localScale();
        if (j.tool == &kTank) {
            EXPECT_FLOAT_EQ(scale.x, 1);
            EXPECT_FLOAT_EQ(scale.y, 1);
        } else {
            EXPECT_FLOAT_EQ(scale.x, 1.3f);
        }
    }
}

}  // namespace
}  // namespace level5_test
