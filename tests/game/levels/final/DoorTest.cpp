// The truck's door: nothing while the truck arrives, open on the first press (which brings the
// basket), shut on the second once the basket is aboard, and never anything else.
#include "tests/game/levels/final/FinalFixture.h"

#include "game/kit/Effects.h"

namespace final_test {
namespace {

TEST(FinalDoor, DoesNothingWhileTheTruckArrives) {
    Final f;
    ASSERT_TRUE(f.loaded);
    f.frames(1);
    EXPECT_FALSE(f.enabled("truckPart1"));
    EXPECT_TRUE(f.sound("truckSound"));
    // The child keeps touching the door as the truck comes in.
    for (double at : {0.8, 1.6, 2.4, 2.9}) {
        f.runUntil([&] { return f.world().time() >= at; }, 4);
        f.touchDoor();
    }
    EXPECT_EQ(f.timesCalled("clickDoor"), 0);
    // Even a press that reached the step by another way would open nothing yet.
    (void)f.world().sendStep(f.obj("SceneFinal"), "clickDoor");
    f.frames(2);
    expectNear(f.doorLocal(), kDoorShut);
    EXPECT_EQ(f.alpha("Arrow"), 0.f);

    // Arrived: the engine and the wheels stop, the door may be pressed and the arrow points at it.
    ASSERT_TRUE(f.runUntil("NextStep1", 1));
    EXPECT_NEAR(f.world().time(), 3.0, 1e-6);
    expectNear(f.at("truck"), kTruckStops);
    EXPECT_FALSE(f.sound("truckSound"));
    EXPECT_TRUE(f.enabled("truckPart1"));
    EXPECT_EQ(f.alpha("Arrow"), 1.f);
    EXPECT_TRUE(f.hasComponent("Arrow", "DownArrowEffect"));
    f.frames(1);
    expectNear(f.at("Arrow"), {-4.11f, 0.9f, 0}, 0.01f);
    const float wheel = f.angle("tire1"), wheel2 = f.angle("tire2");
    f.frames(10);
    EXPECT_EQ(f.angle("tire1"), wheel);
    EXPECT_EQ(f.angle("tire2"), wheel2);
}

TEST(FinalDoor, OpensOnTheFirstPressAndOnlyClosesOnTheSecond) {
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextStep1"));
    f.frames(1);
    f.touchDoor();
    EXPECT_EQ(f.timesCalled("clickDoor"), 1);
    EXPECT_FALSE(f.enabled("truckPart1"));
    EXPECT_EQ(f.tint("Arrow").a, 0.f);

    // While it opens and the basket comes, further presses do nothing.
    f.runFor(1);
    f.touchDoor();
    ASSERT_TRUE(f.runUntil("BasketCome", 1.1));
    expectNear(f.doorLocal(), kDoorOpen);
    EXPECT_TRUE(f.sound("task"));
    f.touchDoor();
    ASSERT_TRUE(f.runUntil("AddDrag1", 1.1));
    expectNear(f.at("basket"), kBasketWaits);
    f.frames(1);
    EXPECT_TRUE(f.basketOffered());
    EXPECT_EQ(f.alpha("Arrow1"), 1.f);
    f.touchDoor();
    EXPECT_EQ(f.timesCalled("clickDoor"), 1);

    // The basket aboard: the door may be pressed again and the arrow points at it, open.
    f.carryBasket(kOnTheTruck);
    ASSERT_TRUE(f.called("LidUp"));
    f.letGo(kOnTheTruck);
    EXPECT_TRUE(f.enabled("truckPart1"));
    f.frames(1);
    expectNear(f.at("Arrow"), {-4.11f, -0.55f, 0}, 0.03f);  // bobbing down from there

    const auto afterLoading = f.read().mark();
    f.touchDoor();
    EXPECT_EQ(f.timesCalled("clickDoor"), 2);
    EXPECT_FALSE(f.enabled("truckPart1"));
    EXPECT_EQ(f.tint("Arrow").a, 0.f);
    ASSERT_TRUE(f.runUntil("TruckOut", 1.1));
    expectNear(f.doorLocal(), kDoorShut);
    // The second press closed the door and nothing else: no basket again, the door stays shut.
    EXPECT_EQ(f.timesCalled("BasketCome"), 1);
    EXPECT_EQ(f.timesCalled("AddDrag1"), 1);
    f.touchDoor();
    f.runFor(2.5);
    EXPECT_EQ(f.timesCalled("clickDoor"), 2);
    expectNear(f.doorLocal(), kDoorShut);
    EXPECT_TRUE(f.aboard());
    EXPECT_EQ(f.levelSteps(afterLoading), (std::vector<std::string>{"clickDoor", "TruckOut", "CameraMove"}));
}

}  // namespace
}  // namespace final_test
