/*
 * Drives the loading screen as a chain of two tweens: the end of the first calls halfway, which
 * starts the second, and the end of that calls leave, which opens the stored scene. Pictures are
 * looked up anew at each use and skipped when absent, so the chain does not depend on them.
 */
#include "game/shell/LoadingS.h"

#include "engine/core/World.h"
#include "engine/media/UiImage.h"
#include "engine/tween/TweenEngine.h"
#include "game/monetisation/VelkoAdHandler.h"
#include "game/shell/GameManager.h"

namespace game {

engine::UiImage* LoadingS::image(engine::ObjectRef o, const char* field) {
    if (o.empty()) return nullptr;
    engine::GameObject* g = world().resolve(o, std::string("LoadingS.") + field);
    return g ? g->get<engine::UiImage>() : nullptr;
}

void LoadingS::awake() {
    const std::pair<const char*, engine::ObjectRef> fields[] = {
        {"fillBar", fillBar}, {"loading", loading}, {"loadingAd", loadingAd}};
    for (auto& [name, o] : fields) {
        // image() gives null both for an unset field and for an object with no picture, so the
        // empty case is tested first to give each its own message.
        if (o.empty()) world().fault(std::string("LoadingS on \"") + object().name() + "\": field " + name + " is not set");
        else if (!image(o, name))
            world().fault(std::string("LoadingS on \"") + object().name() + "\": field " + name + " names \"" +
                                world().nameOf(o) + "\", which has no UI image");
    }
}

void LoadingS::start() {
    if (world().app().reachability() != engine::Reachability::None) {
        if (auto* ad = image(loadingAd, "loadingAd")) ad->enabled = true;
        if (auto* plain = image(loading, "loading")) plain->enabled = false;
    }
    VelkoAdHandler::showMREC(world());
    FillBarFilling();
}

void LoadingS::setFill(float value) {
    if (auto* bar = image(fillBar, "fillBar")) bar->fill = value;
}

void LoadingS::FillBarFilling() {
    setFill(0);
    // The rise is linear: after 1 s of the 2 s the fill stands at 0.25.
    engine::TweenEngine::of(world()).value(
        *this, 0, 0.5f, kHalfSeconds, engine::EaseCurve::Linear, [this](float v) { setFill(v); },
        [this] { halfway(); });
}

void LoadingS::halfway() {
    // The second tween starts before the visit is counted and the advert requested, so neither is
    // a condition for it.
    ComplateLoading();
    ++GameManager::CounterAdNumber;
    // The count has already gone up here: the first visit makes it 1 and asks, the second makes it
    // 2 and does not, the third asks again.
    if (GameManager::CounterAdNumber % 2 == 1) VelkoAdHandler::showSuccessInterstitial(world());
}

void LoadingS::ComplateLoading() {
    const auto* bar = image(fillBar, "fillBar");
    // Without a bar picture 0.5 stands in, the value the first half ends on; the tween still runs
    // and its end still calls leave.
    const float from = bar ? bar->fill : 0.5f;
    engine::TweenEngine::of(world()).value(
        *this, from, 1, kHalfSeconds, engine::EaseCurve::Linear, [this](float v) { setFill(v); },
        [this] { leave(); });
}

void LoadingS::leave() {
    VelkoAdHandler::hideMREC(world());
    world().loadScene(GameManager::Instance().sceneNumber);
}

}  // namespace game
