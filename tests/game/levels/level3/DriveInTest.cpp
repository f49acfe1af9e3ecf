// The drive-ins: each vehicle comes in by itself to its start point, and only some of its wheels
// roll on the way; what keeps turning afterwards is left as the level leaves it.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/game/levels/level3/Level3Fixture.h"

namespace level3test {
namespace {

const std::vector<std::string> kAllWheels = {"tire1", "tire2", "tire3", "tire4", "tire5", "tire6",
                                             "rollerTire1", "rollerTire2", "rollerTire11", "rollerTire22"};

// The wheels that turn over the next few frames, with the speed each turns at in whole degrees a
// second (positive anticlockwise).
std::map<std::string, int> turningWheels(Level3& f) {
    std::map<std::string, float> before;
    for (auto& w : kAllWheels) before[w] = f.angle(w);
    constexpr int kFrames = 3;
    f.frames(kFrames);
    std::map<std::string, int> out;
    for (auto& w : kAllWheels) {
        const float d = turnBetween(before[w], f.angle(w));
        if (std::abs(d) > 1e-3f) out[w] = static_cast<int>(std::lround(d / (kFrames * Level3::kStep)));
    }
    return out;
}

struct DriveIn {
    int vehicle;
    std::map<std::string, int> turning;  // halfway through the drive-in
};

// The trucks come in on one wheel ("tire3", "tire6"); the rollers on both, and a wheel rolls in
// at 55 degrees a second. The wheels of a vehicle that has just arrived are not stopped, so they
// are still seen turning at the 85 of its ride.
TEST(Level3DriveIns, OnlyTheirOwnWheelsTurnAsVehiclesComeIn) {
    const std::vector<DriveIn> cases = {
        {0, {{"tire3", -55}}},
        {1, {{"tire1", -85}, {"tire2", -85}, {"tire3", -85}, {"tire6", -55}}},
        {2, {{"tire1", -85}, {"tire2", -85}, {"tire3", -85}, {"tire4", -85}, {"tire5", -85}, {"tire6", -85},
             {"rollerTire1", -55}, {"rollerTire2", -55}}},
        {3, {{"tire1", -85}, {"tire2", -85}, {"tire3", -85}, {"tire4", -85}, {"tire5", -85}, {"tire6", -85},
             {"rollerTire1", -85}, {"rollerTire2", -85}, {"rollerTire11", 55}, {"rollerTire22", 55}}},
    };
    Level3 f;
    ASSERT_TRUE(f.loaded);
    for (auto& c : cases) {
        const Vehicle& v = kVehicles[c.vehicle];
        SCOPED_TRACE(v.body);
        if (c.vehicle > 0) {
            f.driveThrough(kVehicles[c.vehicle - 1]);
        }
        f.runFor(0.4);
        EXPECT_EQ(turningWheels(f), c.turning);
        ASSERT_TRUE(f.runUntil(v.cameIn, 2));
        EXPECT_NEAR(f.obj(v.body).position().x, v.start.x, 1e-4);
        EXPECT_NEAR(f.obj(v.body).position().y, v.start.y, 1e-4);
        f.frames(2);
    }
}

// From the scene's start both clouds drift straight towards (7.49, 2.21), the first at 1 unit a
// second and the second, after waiting a second, at half that.
TEST(Level3DriveIns, TheCloudsDriftTowardsTheirPointEachAtItsOwnSpeed) {
    struct Cloud {
        const char* name;
        double from, to;  // the seconds of the scene between which it is watched
        float speed;
    };
    const Cloud clouds[] = {{"cloud", 0.5, 1.5, 1}, {"cloud2", 1.5, 2.5, 0.5f}};
    for (const Cloud& c : clouds) {
        SCOPED_TRACE(c.name);
        Level3 f;
        ASSERT_TRUE(f.loaded);
        const engine::Vec3 start = f.at(c.name);
        f.runFor(1);
        if (c.from > 1) {
            EXPECT_EQ(f.at(c.name), start) << "it waits its second";
        }
        f.runFor(c.from - 1);
        const engine::Vec3 a = f.at(c.name);
        f.runFor(c.to - c.from);
        const engine::Vec3 b = f.at(c.name);
        EXPECT_NEAR(planeDistance(a, b) / (c.to - c.from), c.speed, 1e-3);
        const engine::Vec3 toward = engine::Vec3{7.49f, 2.21f, 0} - a;
        const engine::Vec3 went = b - a;
        EXPECT_NEAR(went.x * toward.y - went.y * toward.x, 0, 1e-4) << "straight at the point";
        EXPECT_GT(went.x * toward.x + went.y * toward.y, 0) << "and towards it";
    }
}

// When the first roller has come in only its front drum stops; the back wheel rolls on until the
// second roller has come in.
TEST(Level3DriveIns, TheRollersWheelsStopOneAtATime) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    f.reachTurn(2);
    auto turning = turningWheels(f);
    EXPECT_EQ(turning.count("rollerTire1"), 0u);
    EXPECT_EQ(turning.count("rollerTire2"), 1u);

    f.driveThrough(kVehicles[2]);
    ASSERT_TRUE(f.runUntil("ThirdRideOn2", 2));
    f.frames(1);
    // Of the first roller's wheels, which both roll on after its ride, only the back one is stopped.
    turning = turningWheels(f);
    EXPECT_EQ(turning.count("rollerTire1"), 1u);
    for (const char* w : {"rollerTire2", "rollerTire11", "rollerTire22"}) EXPECT_EQ(turning.count(w), 0u) << w;
}

TEST(Level3DriveIns, TheFirstTruckWaitsWithItsWheelStillAndItsPedalRocking) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    f.reachTurn(0);
    EXPECT_TRUE(turningWheels(f).empty());
    EXPECT_TRUE(f.enabled("btn"));
    EXPECT_TRUE(f.hasComponent("btn", "ButtonEffect"));
}

}  // namespace
}  // namespace level3test
