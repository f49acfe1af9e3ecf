#include "game/levels/final/SceneFinalBasket.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"

namespace game {

namespace {

// Where the truck stands with its door open; a basket on a bound is not aboard.
constexpr Rect kTruck{-6.58f, -2.07f, -2.05f, 0.97f};
constexpr engine::Vec3 kOverTheTruck{-4.17f, -0.25f, 0};
constexpr engine::Vec3 kInTheBed{-1.09f, 0.24f, 0};  // in the truck's own coordinates

constexpr int kVegetables = 9;
// Held, the basket is drawn above the scene with its front layer and vegetables above it.
constexpr int kHeldBasketOrder = 60;
constexpr int kHeldContentsOrder = 63;
// Aboard, it sits in the truck's bed: the vegetables inside the basket, its front layer before
// them, and the door (drawn above all three) before the basket.
constexpr int kAboardBasketOrder = 3;
constexpr int kAboardVegetableOrder = 4;
constexpr int kAboardLayerOrder = 6;

void orderContents(engine::World& world, int layerOrder, int vegetableOrder) {
    setOrder(world, "basketLayer", layerOrder);
    for (int n = 1; n <= kVegetables; ++n) setOrder(world, "vegi" + std::to_string(n), vegetableOrder);
}

}  // namespace

void SceneFinalBasket::pickUpExtras() {
    downArrow(kOverTheTruck.x, kOverTheTruck.y);
    setOrder(object(), kHeldBasketOrder);
    orderContents(world(), kHeldContentsOrder, kHeldContentsOrder);
    setTint(world(), "Arrow1", kHidden);
    setTint(world(), "Arrow", kShown);
    engine::playSound(world(), "click");
}

void SceneFinalBasket::targetTest() {
    if (kTruck.contains(object().position())) load();
}

void SceneFinalBasket::release() {
    backToRest();
    setTint(world(), "Arrow", kClear);
    restoreOrder();
    setTint(world(), "Arrow1", kShown);
}

void SceneFinalBasket::load() {
    engine::World& w = world();
    engine::GameObject& basket = object();
    consume();
    engine::stopTweens(basket);
    if (engine::GameObject* truck = named(w, "truck")) basket.setParent(truck);
    basket.setLocalPosition(kInTheBed);
    setOrder(basket, kAboardBasketOrder);
    orderContents(w, kAboardLayerOrder, kAboardVegetableOrder);
    engine::playParticles(w, "Hit_05");
    engine::playSound(w, "task3");
    engine::playSound(w, "task");
    setTint(w, "Arrow", kClear);
    setTint(w, "Arrow1", kHidden);
    if (engine::GameObject* scene = named(w, "SceneFinal")) (void)w.sendStep(*scene, "LidUp");
}

}  // namespace game
