#include "game/levels/level6/Scene6.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level6/BasketDrag.h"
#include "game/levels/level6/SprayDrag.h"
#include "game/shell/GameManager.h"
#include "game/shell/SceneIndex.h"

namespace game {

namespace {

using engine::EaseCurve;
using engine::TweenRequest;

constexpr int kProduce = 10;
// The bucket's front and the ten pictures of the vegetables lying in it; every vegetable picked
// joins them as a child, so the bucket is full at 21.
constexpr int kBucketOwnChildren = 11;
constexpr int kBucketFull = kBucketOwnChildren + kProduce;

constexpr double kBottleWaits = 1;

}  // namespace

LP_STEP_TABLE(Scene6, SCENE6_STEPS)

void Scene6::start() {
    check = false;
    enableVolume(world(), "spray", false);  // nothing to hold until the bottle stands
    world().invoke(object(), "SprayCome", kBottleWaits);
    // A bucket with some other number of children of its own would never be seen as full.
    if (engine::GameObject* bucket = named(world(), "bucket"); bucket && bucket->childCount() != kBucketOwnChildren)
        world().log().error("Scene6: \"bucket\" should have " + std::to_string(kBucketOwnChildren) +
                            " children of its own, it has " + std::to_string(bucket->childCount()));
}

void Scene6::update() {
    if (check) return;
    engine::GameObject* bucket = world().find("bucket");
    if (!bucket || bucket->childCount() != kBucketFull) return;
    engine::tween(*bucket, TweenRequest::moveTo(6.4f, -2.14f).time(1).delay(1).ease(EaseCurve::OutElastic).then(object(), "NextCome"));
    check = true;
}

// ---- spraying

void Scene6::SprayCome() {
    if (engine::GameObject* spray = named(world(), "spray"))
        engine::tween(*spray, TweenRequest::moveTo(3.21f, 0.28f).time(1).ease(EaseCurve::OutElastic).inLocal().then(object(), "AddDrag1"));
}

void Scene6::AddDrag1() {
    if (engine::GameObject* spray = named(world(), "spray")) spray->addComponent<SprayDrag>();
    enableVolume(world(), "spray", true);
    setTint(world(), "Arrow1", kShown);
}

void Scene6::SprayOut() {
    if (engine::GameObject* spray = named(world(), "spray"))
        engine::tween(*spray, TweenRequest::moveTo(8.5f, 0.005f).time(1).ease(EaseCurve::OutElastic).inLocal().then(object(), "BucketCome"));
    engine::playParticles(world(), "Parti1");
    engine::playSound(world(), "task4");
    engine::playSound(world(), "task");
}

// ---- picking

void Scene6::BucketCome() {
    if (engine::GameObject* bucket = named(world(), "bucket"))
        engine::tween(*bucket, TweenRequest::moveTo(3.02f, -2.34f).time(1).ease(EaseCurve::OutElastic).inLocal().then(object(), "AddDrag2"));
}

void Scene6::AddDrag2() {
    for (int n = 1; n <= kProduce; ++n)
        if (engine::GameObject* item = named(world(), numbered("F", n))) {
            item->addComponent<BasketDrag>();
            item->addComponent<ScaleBtnEffect>();
        }
}

void Scene6::NextCome() {
    if (engine::GameObject* next = named(world(), "Next"))
        engine::tween(*next, TweenRequest::moveTo(3.83f, -2.18f).time(0.2f).ease(EaseCurve::OutBounce));
    addButtonHint(world(), "Next");
    enableButton(world(), "Next", true);
}

void Scene6::clickNext() { GameManager::route(world(), SceneIndex::Final); }

void Scene6::T1Move(engine::GameObject& Veggies) {
    // 1080 is first brought within 360 of the object's angle, so it turns twice.
    engine::tween(Veggies, TweenRequest::rotateZ(1080).time(1).delay(0.5f).ease(EaseCurve::Linear));
    engine::tween(Veggies, TweenRequest::moveTo(0.03f, 0.22f).time(3).delay(0.5f).ease(EaseCurve::OutBack).inLocal());
}

}  // namespace game
