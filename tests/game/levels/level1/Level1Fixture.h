#pragma once
// Level 1 loaded in a whole game on simulated time, with the trolley already standing and the
// five parts draggable (unless told not to wait), and the level's own gesture: a part landed on
// the trolley bed in one drag update.
#include <string>
#include <vector>

#include "tests/support/LevelFixture.h"

namespace level1_test {

inline constexpr engine::Vec3 kTrolleyStands{-1.76f, -2.539f, 0};
inline constexpr engine::Vec3 kOnTheBed{-1.55f, -1.82f, 0};  // well inside the trolley's rectangle
inline const std::vector<std::string> kParts = {"P1", "P2", "P3", "P4", "P5"};

class Level1 : public testing_support::LevelFixture {
public:
    explicit Level1(bool waitForTrolley = true) : LevelFixture("level1", "Scene1") {
        if (loaded && waitForTrolley) runFor(1.1);  // the trolley stands and the parts have started pulsing
    }

    bool aboard(const std::string& part) { return obj(part).parent() == &obj("trolly"); }
    int plays(const std::string& sound) { return read().soundCount(sound); }

    // Picks the part up at its centre, carries it onto the bed in one drag update and lets go.
    void land(const std::string& part) {
        press(part);
        move(kOnTheBed.x, kOnTheBed.y);
        frames(1);
        up(kOnTheBed.x, kOnTheBed.y);
        frames(1);
    }
};

}  // namespace level1_test
