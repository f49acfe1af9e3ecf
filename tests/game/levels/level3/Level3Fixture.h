#pragma once
// Level 3 on simulated time: the four vehicles with their pedals and steps, and the moves the
// tests need: hold a pedal, let go, drive a vehicle all the way, and let the child play on until
// a given vehicle's turn.
#include <cmath>
#include <string>

#include "tests/support/LevelFixture.h"

namespace level3test {

struct Vehicle {
    const char* body;
    const char* button;
    const char* cameIn;   // step at the end of its drive-in
    const char* arrived;  // step at the end of its ride
    engine::Vec3 start;   // where the drive-in leaves it
    engine::Vec3 end;     // where its ride ends
};

inline const Vehicle kVehicles[] = {
    {"truck", "btn", "FirstRideOn", "SecondTurn", {-5.76f, -1.65f, 0}, {8.04f, -1.62f, 0}},
    {"truck2", "btn2", "FirstRideOn2", "FirstTruckSurface", {-5.97f, -0.53f, 0}, {8.68f, -0.53f, 0}},
    {"roller", "btn3", "ThirdRideOn", "SecondTruckSurface", {-5.76f, -1.21f, 0}, {8.45f, -1.04f, 0}},
    {"roller2", "btn4", "ThirdRideOn2", "NextCome", {6.3f, -0.05f, 0}, {-8.17f, -0.05f, 0}},
};

inline float planeDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The turn from one angle reading to the next, in (-180, 180]: positive is anticlockwise.
inline float turnBetween(float before, float after) {
    float d = std::fmod(after - before + 540.f, 360.f) - 180.f;
    return d == -180.f ? 180.f : d;
}

class Level3 : public testing_support::LevelFixture {
public:
    Level3() : LevelFixture("level3", "Scene3") {}

    // Pointer down on the pedal and up again; each takes effect on the frame it is given.
    void hold(const Vehicle& v) { press(v.button); }
    void letGo(const Vehicle& v) { release(v.button); }

    // One hold from where the vehicle stands to its end point.
    void driveThrough(const Vehicle& v) {
        hold(v);
        EXPECT_TRUE(runUntil(v.arrived)) << v.body << " did not arrive";
        letGo(v);
    }

    // The child plays the rides before vehicle `index` (letting go once in each) and stops when
    // that vehicle has driven in.
    void reachTurn(int index) {
        ASSERT_TRUE(playUntil(kVehicles[index].cameIn, 90));
        frames(2);  // the pedal's rocking has started
    }
};

}  // namespace level3test
