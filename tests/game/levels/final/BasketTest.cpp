// The basket: drawn on top while held, back where it lay when let go off the truck (its front
// layer and vegetables staying on top), loaded at the first drag update strictly inside the
// truck's rectangle, and from then on part of the truck.
#include "tests/game/levels/final/FinalFixture.h"

#include "engine/physics/Volumes.h"

namespace final_test {
namespace {

TEST(FinalBasket, HeldItIsDrawnOnTopAndTheArrowPointsAtTheTruck) {
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("AddDrag1"));
    f.frames(1);
    EXPECT_EQ(f.order("basket"), 20);
    const auto m = f.read().mark();
    f.carryBasket(kOffTheTruck);
    EXPECT_EQ(f.read().effects(m), (std::vector<std::string>{"sound:click"}));
    EXPECT_EQ(f.order("basket"), 60);
    EXPECT_EQ(f.order("basketLayer"), 63);
    for (auto& v : kVegetables) EXPECT_EQ(f.order(v), 63) << v;
    EXPECT_EQ(f.alpha("Arrow1"), 0.f);
    EXPECT_EQ(f.alpha("Arrow"), 1.f);
    EXPECT_NEAR(f.at("Arrow").x, -4.17f, 1e-4);
    EXPECT_NEAR(f.at("Arrow").y, -0.25f, 0.03f);
    expectNear(f.at("basket"), kOffTheTruck, 0.01f);
    EXPECT_EQ(f.at("basket").z, -2.f);
    EXPECT_FALSE(f.called("LidUp"));
}

TEST(FinalBasket, LetGoOffTheTruckItGoesBackButItsContentsStayOnTop) {
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("AddDrag1"));
    f.frames(1);
    // Twice: a second pick-up and release leaves everything as the first did.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.carryBasket(kOffTheTruck);
        f.letGo(kOffTheTruck);
        expectNear(f.at("basket"), kBasketWaits);
        EXPECT_EQ(f.order("basket"), 20);
        EXPECT_EQ(f.order("basketLayer"), 63);
        for (auto& v : kVegetables) EXPECT_EQ(f.order(v), 63) << v;
        EXPECT_EQ(f.tint("Arrow"), (engine::Color{0, 0, 0, 0}));
        EXPECT_EQ(f.tint("Arrow1"), (engine::Color{1, 1, 1, 1}));
        EXPECT_TRUE(f.basketOffered());
        EXPECT_FALSE(f.aboard());
    }
    EXPECT_FALSE(f.called("LidUp"));
}

struct Spot {
    engine::Vec3 at;
    bool loads;
};

// The truck's rectangle is -6.58 < x < -2.07, -2.05 < y < 0.97, every bound strict. The basket
// is put exactly on the spot and held there without moving, so that the drag update sees that
// very position.
TEST(FinalBasket, OnABoundOfTheTruckItIsNotLoadedJustInsideItIs) {
    const Spot spots[] = {
        {{-2.07f, -0.5f, 0}, false}, {{-6.58f, -0.5f, 0}, false}, {{-4.f, -2.05f, 0}, false},
        {{-4.f, 0.97f, 0}, false},   {{-2.071f, -0.5f, 0}, true}, {{-6.579f, -0.5f, 0}, true},
        {{-4.f, -2.049f, 0}, true},  {{-4.f, 0.969f, 0}, true},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(::testing::Message() << "basket at (" << s.at.x << ", " << s.at.y << ")");
        Final f;
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.playUntil("AddDrag1"));
        f.frames(1);
        f.obj("basket").setPosition(s.at);
        f.press("basket");
        f.frames(1);  // a drag update with the pointer where it went down
        EXPECT_EQ(f.aboard(), s.loads);
        if (!s.loads) {  // it lay exactly there when the update looked
            EXPECT_EQ(f.obj("basket").position().x, s.at.x);
            EXPECT_EQ(f.obj("basket").position().y, s.at.y);
        }
        EXPECT_EQ(f.called("LidUp"), s.loads);
    }
}

TEST(FinalBasket, InsideTheRectangleItIsLoadedDuringTheDragAndNeverAnswersAgain) {
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("AddDrag1"));
    f.frames(1);
    const auto m = f.read().mark();
    f.carryBasket(kOnTheTruck);  // still held
    EXPECT_TRUE(f.aboard());
    EXPECT_EQ(f.read().effects(m), (std::vector<std::string>{"sound:click", "particles:Hit_05", "sound:task3", "sound:task"}));
    EXPECT_EQ(f.levelSteps(m), (std::vector<std::string>{"LidUp"}));
    expectNear(f.obj("basket").localPosition(), {-1.09f, 0.24f, 0});
    EXPECT_EQ(f.obj("basket").localPosition().z, 0.f);
    EXPECT_EQ(f.order("basket"), 3);
    EXPECT_EQ(f.order("basketLayer"), 6);
    for (auto& v : kVegetables) EXPECT_EQ(f.order(v), 4) << v;
    EXPECT_EQ(f.tint("Arrow1"), (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(f.obj("basket").get<engine::BoxVolume>(), nullptr);
    const engine::Vec3 loadedAt = f.at("basket");

    // The finger moves on and lets go far away: the basket stays in the truck.
    f.move(-8, 2);
    f.frames(1);
    f.letGo({-8, 2, 0});
    f.frames(1);
    EXPECT_FALSE(f.basketOffered());
    expectNear(f.at("basket"), loadedAt);
    EXPECT_EQ(f.order("basketLayer"), 6);
    // Touched again, it does nothing.
    const auto again = f.read().mark();
    f.carryBasket(kOffTheTruck);
    f.letGo(kOffTheTruck);
    expectNear(f.at("basket"), loadedAt);
    EXPECT_TRUE(f.read().effects(again).empty());

    // It leaves with the truck.
    f.touchDoor();
    ASSERT_TRUE(f.runUntil("NextCome", 6));
    expectNear(f.at("basket"), f.at("truck") + engine::Vec3{-1.09f, 0.24f, 0});
    EXPECT_NEAR(f.at("truck").x, 14.5f, 1e-4);
}

}  // namespace
}  // namespace final_test
