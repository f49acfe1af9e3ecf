#pragma once
// Level 3 on simulated time, with the child's moves the tests need: hold a pedal, let go, drive a
// vehicle all the way, and play on until a given vehicle's turn.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "tests/support/GameFixture.h"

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

class Level3 : public testing_support::GameFixture {
public:
    Level3() { loaded = load("level3"); }
    bool loaded = false;

    int timesCalled(const std::string& step) const {
        const auto all = steps();
        return static_cast<int>(std::count(all.begin(), all.end(), "Scene3." + step));
    }
    bool called(const std::string& step) const { return timesCalled(step) > 0; }

    // Runs until the step has been called once more than now; false if it is not within `seconds`.
    bool runUntil(const std::string& step, double seconds = 30) {
        const int before = timesCalled(step);
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            frames(1);
            if (timesCalled(step) > before) return true;
        }
        return false;
    }

    // Pointer down on the pedal and up again; each takes effect on the frame it is given.
    void hold(const Vehicle& v) {
        const auto p = obj(v.button).position();
        down(p.x, p.y);
        frames(1);
    }
    void letGo(const Vehicle& v) {
        const auto p = obj(v.button).position();
        up(p.x, p.y);
        frames(1);
    }

    // One hold from where the vehicle stands to its end point.
    void driveThrough(const Vehicle& v) {
        hold(v);
        EXPECT_TRUE(runUntil(v.arrived)) << v.body << " did not arrive";
        letGo(v);
    }

    // Plays the rides before vehicle `index` and waits until that vehicle has driven in.
    void reachTurn(int index) {
        ASSERT_TRUE(runUntil(kVehicles[0].cameIn, 3));
        for (int i = 0; i < index; ++i) {
            driveThrough(kVehicles[i]);
            ASSERT_TRUE(runUntil(kVehicles[i + 1].cameIn, 3));
        }
        frames(2);  // the pedal's rocking has started
    }

    float angle(const std::string& name) { return obj(name).eulerAngles().z; }
    bool sound(const std::string& name) { return engine::soundPlaying(world(), name); }
    bool enabled(const std::string& button) { return obj(button).get<engine::Button>()->enabled; }
};

}  // namespace level3test
