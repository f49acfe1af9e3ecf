// The drive-ins: each vehicle comes in by itself to its start point, and only some of its wheels
// roll on the way; what keeps turning afterwards is left as the level leaves it.
#include <map>
#include <string>
#include <vector>

#include "tests/game/levels/level3/Level3Fixture.h"

namespace level3test {
namespace {

const std::vector<std::string> kAllWheels = {"tire1", "tire2", "tire3", "tire4", "tire5", "tire6",
                                             "rollerTire1", "rollerTire2", "rollerTire11", "rollerTire22"};

// The wheels that turn over the next few frames, with the direction each turns (+1 anticlockwise).
std::map<std::string, int> turningWheels(Level3& f) {
    std::map<std::string, float> before;
    for (auto& w : kAllWheels) before[w] = f.angle(w);
    f.frames(3);
    std::map<std::string, int> out;
    for (auto& w : kAllWheels) {
        const float d = turnBetween(before[w], f.angle(w));
        if (std::abs(d) > 1e-3f) out[w] = d > 0 ? 1 : -1;
    }
    return out;
}

struct DriveIn {
    int vehicle;
    std::map<std::string, int> turning;  // halfway through the drive-in
};

// The trucks come in on one wheel ("tire3", "tire6"); the rollers on both. The wheels of a
// vehicle that has just arrived are not stopped, so they are still seen turning.
TEST(Level3DriveIns, OnlyTheirOwnWheelsTurnAsVehiclesComeIn) {
    const std::vector<DriveIn> cases = {
        {0, {{"tire3", -1}}},
        {1, {{"tire1", -1}, {"tire2", -1}, {"tire3", -1}, {"tire6", -1}}},
        {2, {{"tire1", -1}, {"tire2", -1}, {"tire3", -1}, {"tire4", -1}, {"tire5", -1}, {"tire6", -1},
             {"rollerTire1", -1}, {"rollerTire2", -1}}},
        {3, {{"tire1", -1}, {"tire2", -1}, {"tire3", -1}, {"tire4", -1}, {"tire5", -1}, {"tire6", -1},
             {"rollerTire1", -1}, {"rollerTire2", -1}, {"rollerTire11", 1}, {"rollerTire22", 1}}},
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
