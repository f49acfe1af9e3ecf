#pragma once
// The final level on simulated time: where its objects stand at each moment, and the moves the
// tests share. The child's own play (game/autoplay/FinalPlay.cpp) brings a test to its moment.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/kit/ParentalGate.h"
#include "tests/support/LevelFixture.h"

namespace final_test {

inline constexpr engine::Vec3 kTruckStops{-3.24f, -0.66f, 0};
inline constexpr engine::Vec3 kDoorShut{-1.19f, 0, 0};  // local to the truck
inline constexpr engine::Vec3 kDoorOpen{-1.19f, -1.15f, 0};
inline constexpr engine::Vec3 kBasketWaits{-7.92f, -1.82f, 0};
inline constexpr engine::Vec3 kOnTheTruck{-4.3f, -0.3f, 0};  // well inside the truck's rectangle
inline constexpr engine::Vec3 kOffTheTruck{-7.9f, 1.4f, 0};
inline const std::vector<std::string> kVegetables = {"vegi1", "vegi2", "vegi3", "vegi4", "vegi5",
                                                     "vegi6", "vegi7", "vegi8", "vegi9"};
inline const std::vector<std::string> kEndButtons = {"home", "Reply", "Rate"};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float within = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
}

class Final : public testing_support::LevelFixture {
public:
    // The level as its own description has it: Rate without the grown-ups' gate (the gate's own
    // tests switch it on).
    Final() : LevelFixture("final", "SceneFinal") { world().settings().setInt(game::ParentalGate::kSettingKey, 0); }

    engine::Vec3 doorLocal() { return obj("truckPart1").localPosition(); }
    bool basketOffered() { return hasComponent("basket", "SceneFinalBasket"); }
    bool aboard() { return obj("basket").parent() == &obj("truck"); }

    // Picks the basket up where it lies, carries it to `to` in one drag update and keeps holding.
    void carryBasket(engine::Vec3 to) {
        press("basket");
        move(to.x, to.y);
        frames(1);
    }
    void letGo(engine::Vec3 at) {
        up(at.x, at.y);
        frames(1);
    }
    // Pointer down on the door and up again, whatever state it is in.
    void touchDoor() {
        press("truckPart1");
        release("truckPart1");
    }
};

}  // namespace final_test
