#include "game/levels/level1/Scene1.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level1/Scene1Drag.h"
#include "game/shell/GameManager.h"

namespace game {

using engine::EaseCurve;
using engine::TweenRequest;

namespace {
constexpr int kParts = 5;
// The trolley's own wheels, handle and sides; every part that lands adds one more child, so the
// level knows the trolley is full when it counts both.
constexpr int kTrolleyOwnChildren = 6;
constexpr int kTrolleyFull = kTrolleyOwnChildren + kParts;
}  // namespace

LP_STEP_TABLE(Scene1, SCENE1_STEPS)

void Scene1::start() {
    check = false;
    if (engine::GameObject* trolly = named(world(), "trolly")) {
        // A trolley with some other number of children of its own would never be seen as full.
        if (trolly->childCount() != kTrolleyOwnChildren)
            world().log().error("Scene1: \"trolly\" should have " + std::to_string(kTrolleyOwnChildren) +
                                " children of its own, it has " + std::to_string(trolly->childCount()));
        engine::tween(*trolly, TweenRequest::moveTo(-1.76f, -2.539f).time(1).then(object(), "AddDrag1"));
    }
    enableButton(world(), "Next", true);
    addButtonHint(world(), "Next");
}

void Scene1::AddDrag1() {
    for (int n = 1; n <= kParts; ++n)
        if (engine::GameObject* part = named(world(), numbered("P", n))) {
            part->addComponent<Scene1Drag>();
            part->addComponent<ScaleBtnEffect>();
        }
}

void Scene1::update() {
    world().app().setOrientation(engine::Orientation::LandscapeLeft);
    if (check) return;
    engine::GameObject* trolly = world().find("trolly");
    if (!trolly || trolly->childCount() != kTrolleyFull) return;
    engine::tween(*trolly, TweenRequest::moveTo(6.4f, -2.14f).time(3).delay(1));
    if (engine::GameObject* next = named(world(), "Next"))
        engine::tween(*next, TweenRequest::moveTo(3.76f, -2.18f).time(1).delay(1).ease(EaseCurve::OutElastic));
    engine::playSound(world(), "task");
    check = true;
}

void Scene1::T1Move(engine::GameObject& part) {
    // Spins twice (1080 is first brought within 360 of the part's angle), then settles onto the
    // trolley bed with a small overshoot.
    engine::tween(part, TweenRequest::rotateZ(1080).time(1).delay(0.3f));
    engine::tween(part, TweenRequest::moveTo(0.03f, 0.21f).time(3).delay(0.4f).ease(EaseCurve::OutBack).inLocal());
}

void Scene1::clickNext() { GameManager::route(world(), SceneIndex::Level2); }

}  // namespace game
