// The rides: holding a pedal drives its vehicle, letting go stops it and its wheels at once, and
// pressing again goes on with the same ride at the same speed until it arrives.
#include <cmath>
#include <vector>

#include "engine/input/Picking.h"
#include "engine/media/Buttons.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Volumes.h"
#include "game/kit/SceneHelpers.h"
#include "tests/game/levels/level3/Level3Fixture.h"

namespace level3test {
namespace {

constexpr float kRideSpeed = 1.5f;

std::vector<std::string> wheelsOf(const std::string& vehicle) {
    if (vehicle == "truck") return {"tire1", "tire2", "tire3"};
    if (vehicle == "truck2") return {"tire4", "tire5", "tire6"};
    if (vehicle == "roller") return {"rollerTire1", "rollerTire2"};
    return {"rollerTire11", "rollerTire22"};
}

// Each vehicle in turn: one second of holding, a pause, a second hold to the end. The vehicle
// moves at 1.5 units a second in both holds, stands still with its wheels while let go, and the
// two holds together last as long as the whole ride takes at that speed.
TEST(Level3Rides, LettingGoStopsAVehicleAtOnceAndPressingAgainGoesOnAtTheSameSpeed) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    for (int i = 0; i < 4; ++i) {
        const Vehicle& v = kVehicles[i];
        SCOPED_TRACE(v.body);
        ASSERT_TRUE(f.runUntil(v.cameIn, 3));
        f.frames(2);
        ASSERT_TRUE(f.enabled(v.button));
        EXPECT_NEAR(f.obj(v.body).position().x, v.start.x, 1e-4);

        int heldFrames = 0;
        f.hold(v);
        ++heldFrames;
        f.frames(5);
        heldFrames += 5;
        auto from = f.obj(v.body).position();
        f.frames(60);
        heldFrames += 60;
        EXPECT_NEAR(planeDistance(from, f.obj(v.body).position()), kRideSpeed, 1e-3) << "first hold";

        f.letGo(v);
        const auto stoppedAt = f.obj(v.body).position();
        std::vector<float> wheelAngles;
        for (auto& w : wheelsOf(v.body)) wheelAngles.push_back(f.angle(w));
        f.frames(90);
        EXPECT_EQ(f.obj(v.body).position().x, stoppedAt.x);
        EXPECT_EQ(f.obj(v.body).position().y, stoppedAt.y);
        for (std::size_t k = 0; k < wheelAngles.size(); ++k)
            EXPECT_EQ(f.angle(wheelsOf(v.body)[k]), wheelAngles[k]) << wheelsOf(v.body)[k] << " turned while let go";

        f.hold(v);
        ++heldFrames;
        f.frames(5);
        heldFrames += 5;
        from = f.obj(v.body).position();
        f.frames(60);
        heldFrames += 60;
        EXPECT_NEAR(planeDistance(from, f.obj(v.body).position()), kRideSpeed, 1e-3) << "second hold";
        for (std::size_t k = 0; k < wheelAngles.size(); ++k)
            EXPECT_GT(std::abs(turnBetween(wheelAngles[k], f.angle(wheelsOf(v.body)[k]))), 1.f) << wheelsOf(v.body)[k] << " did not turn again";

        const int before = f.timesCalled(v.arrived);
        while (f.timesCalled(v.arrived) == before && heldFrames < 60 * 30) {
            f.frames(1);
            ++heldFrames;
        }
        EXPECT_NEAR(f.obj(v.body).position().x, v.end.x, 1e-3);
        EXPECT_NEAR(f.obj(v.body).position().y, v.end.y, 1e-3);
        // The ride takes distance / 1.5 seconds of holding in all. A newly started tween first
        // moves on the frame after its start, a resumed one at once; so if the second press had
        // started a new ride instead of going on with the first, one more frame would be needed.
        const double rideFrames = planeDistance(v.start, v.end) / kRideSpeed / testing_support::GameFixture::kStep;
        EXPECT_EQ(heldFrames - 1, static_cast<int>(std::ceil(rideFrames - 1e-3))) << "frames held; the ride is " << rideFrames;
        f.letGo(v);
    }
}

// While held, every wheel of the vehicle turns at the riding speed, in the way it goes.
TEST(Level3Rides, EveryWheelTurnsWhileItsVehicleIsDriven) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    for (int i = 0; i < 4; ++i) {
        const Vehicle& v = kVehicles[i];
        SCOPED_TRACE(v.body);
        ASSERT_TRUE(f.runUntil(v.cameIn, 3));
        f.hold(v);
        f.frames(2);
        for (auto& w : wheelsOf(v.body)) {
            const float a = f.angle(w);
            f.frames(1);
            const float turned = turnBetween(a, f.angle(w));
            // 85 degrees a second: clockwise for those going right, anticlockwise for the second roller.
            EXPECT_NEAR(turned, (i == 3 ? 85.f : -85.f) / 60.f, 0.05f) << w;
        }
        ASSERT_TRUE(f.runUntil(v.arrived));
        f.letGo(v);
    }
}

TEST(Level3Rides, TheSecondRollerRidesRightToLeft) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    f.reachTurn(3);
    EXPECT_NEAR(f.obj("roller2").position().x, 6.3f, 1e-4);
    f.hold(kVehicles[3]);
    f.frames(30);
    EXPECT_LT(f.obj("roller2").position().x, 6.3f - 0.5f);
    EXPECT_NEAR(f.obj("roller2").position().y, -0.05f, 1e-4);
    ASSERT_TRUE(f.runUntil("NextCome"));
    EXPECT_NEAR(f.obj("roller2").position().x, -8.17f, 1e-3);
}

// However long the pedal is let go, the vehicle waits; only a held pedal brings it to the end.
TEST(Level3Rides, ARideEndsOnlyWhileItsPedalIsHeld) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    f.reachTurn(0);
    f.hold(kVehicles[0]);
    f.frames(60);
    f.letGo(kVehicles[0]);
    f.runFor(20);
    EXPECT_FALSE(f.called("SecondTurn"));
    EXPECT_TRUE(f.enabled("btn"));
    f.hold(kVehicles[0]);
    ASSERT_TRUE(f.runUntil("SecondTurn"));
    EXPECT_EQ(f.timesCalled("clickUpTruck"), 1);
}

// The first three rides put their pedal away when they end: disabled, clear and untouchable, so
// the pedal beneath takes the next touch; a finger still down on it sends no release.
TEST(Level3Rides, AFinishedRidePutsItsPedalAway) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.runUntil("FirstRideOn", 3));
    for (int i = 0; i < 3; ++i) {
        const Vehicle& v = kVehicles[i];
        SCOPED_TRACE(v.body);
        const std::string release = i == 0 ? "clickUpTruck" : i == 1 ? "clickUpTruck2" : "clickUpRoller";
        f.hold(v);
        ASSERT_TRUE(f.runUntil(v.arrived));
        auto& pedal = f.obj(v.button);
        EXPECT_FALSE(pedal.get<engine::Button>()->enabled);
        EXPECT_EQ(pedal.get<engine::Sprite>()->tint, game::kClear);
        EXPECT_FALSE(pedal.get<engine::BoxVolume>()->enabled);
        f.letGo(v);
        EXPECT_EQ(f.timesCalled(release), 0);
        ASSERT_TRUE(f.runUntil(kVehicles[i + 1].cameIn, 3));
        const engine::Vec3 pedalAt = f.at(v.button);  // the pedals lie on top of each other
        EXPECT_EQ(engine::pick(f.world(), pedalAt.x, pedalAt.y), &f.obj(kVehicles[i + 1].button));
    }
    EXPECT_EQ(f.obj("btn2").get<engine::Sprite>()->tint, game::kClear);
}

TEST(Level3Rides, TheSecondTrucksPedalIsShownWhenTheFirstTruckArrives) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    f.frames(1);
    EXPECT_EQ(f.obj("btn2").get<engine::Sprite>()->tint.a, 0.f);
    for (const char* b : {"btn", "btn2", "btn3", "btn4"}) EXPECT_FALSE(f.enabled(b)) << b;
    f.reachTurn(0);
    f.hold(kVehicles[0]);
    ASSERT_TRUE(f.runUntil("SecondTurn"));
    EXPECT_EQ(f.obj("btn2").get<engine::Sprite>()->tint, game::kShown);
    EXPECT_FALSE(f.enabled("btn2"));  // not before the second truck has come in
    ASSERT_TRUE(f.runUntil("FirstRideOn2", 3));
    EXPECT_TRUE(f.enabled("btn2"));
}

}  // namespace
}  // namespace level3test
