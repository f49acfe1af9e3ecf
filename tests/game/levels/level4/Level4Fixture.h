#pragma once
// Level 4 on simulated time: the controller, the three mowing passes and the four plants with
// their beds, and the moves the tests need: hold and let go of the drive button, reach a pass or
// a plant with the simulated child's play, and hold a plant still at an exact place.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/levels/level4/Scene4.h"
#include "game/levels/level4/S4Drag.h"
#include "tests/support/LevelFixture.h"

namespace level4test {

struct Pass {
    const char* mower;
    const char* detector;
    engine::Vec3 start;  // where the pass puts its mower
};

inline const Pass kPasses[] = {
    {"mover1", "MachineCollider1", {-3.99f, 0.51f, 0}},
    {"mover2", "MachineCollider2", {-3.99f, -0.39f, 0}},
    {"mover3", "MachineCollider3", {-3.99f, -1.23f, 0}},
};

// A strict rectangle, as the level gives it: minX, maxX, minY, maxY.
struct Box {
    float minX, maxX, minY, maxY;
};

struct Plant {
    const char* name;
    const char* offered;   // the step that makes it draggable
    const char* next;      // the step its planting calls
    Box bed;
    engine::Vec3 plantedAt;
    const char* sound;
    const char* burst;
};

inline const Plant kPlants[] = {
    {"Plant1", "AddDragP1", "Plant2Come", {-4.14f, -1.99f, -1.2f, 1.18f}, {-3.17f, 0.07f, 0}, "task4", "Particle11"},
    {"Plant2", "AddDragP2", "Plant3Come", {-3.03f, -0.05f, -1.11f, 1.06f}, {-2.14f, 0, 0}, "task4", "Hit_03"},
    {"Plant3", "AddDragP3", "Plant4Come", {-3.03f, -0.05f, -1.11f, 1.06f}, {-1.09f, 0.08f, 0}, "task3", "Hit_05"},
    {"Plant4", "AddDragP4", "NextCome", {0.09f, 2.4f, -0.91f, 0.92f}, {1.39f, 0, 0}, "task4", "Particle11"},
};

inline const engine::Vec3 kPlantWaits{3.6f, 0.42f, 0};

class Level4 : public testing_support::LevelFixture {
public:
    Level4() : LevelFixture("level4", "Scene4") {}

    game::Scene4& scene() { return *component<game::Scene4>("Scene4"); }
    void setAlphaOf(const std::string& sprite, float a) { obj(sprite).get<engine::Sprite>()->tint.a = a; }

    // The child plays the storm and the rows before pass `n` (1 to 3) and stops when the drive
    // button comes for it.
    void reachPass(int n) { ASSERT_TRUE(playUntil([this, n] { return addDrag1s() == n; }, 120, "pass " + std::to_string(n))); }
    int addDrag1s() { return timesCalled("addDrag1"); }

    // The child plays everything before the plant and stops when it may be dragged.
    void reachPlant(int index) { ASSERT_TRUE(playUntil(kPlants[index].offered, 150)); }

    // Holds the plant with the pointer still near `at` and its grab offset set so that the next
    // drag update puts it exactly at `at`. The pointer waits at `from` (outside the plant's bed,
    // and within a factor of two of `at` on both axes, so that pointer plus offset is exact).
    void holdPlantAt(const char* plant, engine::Vec3 at, engine::Vec3 from) {
        press(plant);
        move(from.x, from.y);
        frames(1);
        const engine::Vec3 p = engine::Input::of(world()).pointerWorld();
        auto* drag = component<game::S4Drag>(plant);
        ASSERT_NE(drag, nullptr);
        drag->offset = {at.x - p.x, at.y - p.y, 0};
        frames(1);
    }
};

}  // namespace level4test
