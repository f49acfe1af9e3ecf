#include "game/levels/level6/BasketDrag.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"

namespace game {

namespace {

using engine::Vec3;

// The bucket where it stands after popping up; a vegetable on a bound is not in it.
constexpr Rect kBucket{2.f, 4.22f, -2.59f, -1.36f};
constexpr Vec3 kBucketHint{2.99f, -1.28f, 0};
constexpr Vec3 kInTheBucket{-0.029f, 0.64f, 0};
constexpr int kInTheBucketOrder = 13;

// Level 4's planting bed, for the pot "Plant1".
constexpr Rect kPlantingBed{-4.14f, -1.99f, -1.2f, 1.18f};
constexpr Vec3 kPlantingHint{-3.23f, 0.16f, 0};
constexpr Vec3 kPlanted{-3.17f, 0.07f, 0};
constexpr int kPlantedOrder = 4;

// Each vegetable, the picture of it lying in the bucket, and how its picking sounds and looks;
// every picking ends with the "task" chime.
struct Pick {
    const char* item;
    const char* inBucket;
    const char* sound;
    const char* burst;
};
constexpr Pick kPicks[] = {
    {"F1", "F11", "task2", "Hit_03"},  {"F2", "F22", "task3", "Hit_05"},   {"F3", "F33", "task4", "Particle11"},
    {"F4", "F44", "task2", "Hit_03"},  {"F5", "F55", "task3", "Hit_05"},   {"F6", "F66", "task2", "Particle11"},
    {"F7", "F77", "task4", "Hit_05"},  {"F8", "F88", "task4", "Hit_05"},   {"F9", "F99", "task2", "Hit_03"},
    {"F10", "F100", "task3", "Particle11"},
};

const Pick* pickOf(const std::string& name) {
    for (const Pick& p : kPicks)
        if (name == p.item) return &p;
    return nullptr;
}

bool isPot(const engine::GameObject& o) { return o.name() == "Plant1"; }

}  // namespace

bool BasketDrag::acceptsPickUp() const { return isPot(object()) || object().compareTag("Veggies"); }

bool BasketDrag::acceptsTarget() const { return isPot(object()) || pickOf(object().name()) != nullptr; }

void BasketDrag::pickUpExtras() { holdUp(isPot(object()) ? kPlantingHint : kBucketHint); }

void BasketDrag::targetTest() {
    const Vec3 at = object().position();
    if (isPot(object())) {
        if (kPlantingBed.contains(at)) plant();
    } else if (kBucket.contains(at)) {
        takeIntoBucket();
    }
}

void BasketDrag::release() {
    putBack();
    if (!isPot(object())) setTint(world(), "Arrow12", kClear);
}

void BasketDrag::takeIntoBucket() {
    const Pick& pick = *pickOf(object().name());
    takeInto("bucket");
    setTint(world(), pick.inBucket, kShown);
    setTint(object(), kHidden);
    cheer(world(), pick.sound, pick.burst);
    settleAt(kInTheBucket, kInTheBucketOrder);
}

void BasketDrag::plant() {
    consume();
    engine::stopTweens(object());
    settleAt(kPlanted, kPlantedOrder);
    cheer(world(), "task2", "Hit_03");
    setTint(world(), "Arrow", kClear);
    if (engine::GameObject* scene = named(world(), "Scene4")) (void)world().sendStep(*scene, "Plant2Come");
}

}  // namespace game
