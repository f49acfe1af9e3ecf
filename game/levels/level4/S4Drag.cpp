#include "game/levels/level4/S4Drag.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"

namespace game {

namespace {

struct Bed {
    const char* plant;
    engine::Vec3 hint;      // where "Arrow" points while the plant is held
    Rect rect;              // strict: a plant on a bound is not planted
    engine::Vec3 plantedAt; // local to the plant's parent
    const char* firstSound;
    const char* burst;
    const char* next;       // the Scene4 step that follows
};

// The second and third plants share one rectangle, which spans both their beds.
constexpr Rect kMiddleBeds{-3.03f, -0.05f, -1.11f, 1.06f};
constexpr Bed kBeds[] = {
    {"Plant1", {-3.23f, 0.16f, 0}, {-4.14f, -1.99f, -1.2f, 1.18f}, {-3.17f, 0.07f, 0}, "task4", "Particle11", "Plant2Come"},
    {"Plant2", {-2.14f, 0.16f, 0}, kMiddleBeds, {-2.14f, 0, 0}, "task4", "Hit_03", "Plant3Come"},
    {"Plant3", {-1.01f, 0.16f, 0}, kMiddleBeds, {-1.09f, 0.08f, 0}, "task3", "Hit_05", "Plant4Come"},
    {"Plant4", {1.14f, 0.16f, 0}, {0.09f, 2.4f, -0.91f, 0.92f}, {1.39f, 0, 0}, "task4", "Particle11", "NextCome"},
};

constexpr int kPlantedOrder = 4;

const Bed* bedOf(const std::string& plant) {
    for (const Bed& b : kBeds)
        if (plant == b.plant) return &b;
    return nullptr;
}

}  // namespace

bool S4Drag::acceptsPickUp() const { return bedOf(object().name()) != nullptr; }

void S4Drag::pickUpExtras() { holdUp(bedOf(object().name())->hint); }

void S4Drag::targetTest() {
    const Bed& bed = *bedOf(object().name());
    if (!bed.rect.contains(object().position())) return;
    consume();
    // Ends the pulse; its ScaleBtnEffect stays on the plant with nothing left to do.
    engine::stopTweens(object());
    settleAt(bed.plantedAt, kPlantedOrder);
    cheer(world(), bed.firstSound, bed.burst);
    setTint(world(), "Arrow", kClear);
    if (engine::GameObject* controller = named(world(), "Scene4")) (void)world().sendStep(*controller, bed.next);
}

void S4Drag::release() { putBack(); }

}  // namespace game
