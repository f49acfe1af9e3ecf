#include "game/shell/LoadingS.h"

#include "engine/core/World.h"
#include "engine/media/UiImage.h"
#include "engine/tween/TweenEngine.h"
#include "game/monetisation/VelkoAdHandler.h"
#include "game/shell/GameManager.h"

namespace game {

engine::UiImage* LoadingS::image(engine::GameObject* o) const { return o ? o->get<engine::UiImage>() : nullptr; }

void LoadingS::awake() {
    const std::pair<const char*, engine::GameObject*> fields[] = {
        {"fillBar", fillBar}, {"loading", loading}, {"loadingAd", loadingAd}};
    for (auto& [name, o] : fields) {
        if (!o) world().fault(std::string("LoadingS on \"") + object().name() + "\": field " + name + " is not set");
        else if (!image(o))
            world().fault(std::string("LoadingS on \"") + object().name() + "\": field " + name + " names \"" +
                                o->name() + "\", which has no UI image");
    }
}

void LoadingS::start() {
    if (world().app().reachability() != engine::Reachability::None) {
        if (auto* ad = image(loadingAd)) ad->enabled = true;
        if (auto* plain = image(loading)) plain->enabled = false;
    }
    VelkoAdHandler::showMREC(world());
    FillBarFilling();
}

void LoadingS::setFill(float value) {
    if (auto* bar = image(fillBar)) bar->fill = value;
}

void LoadingS::FillBarFilling() {
    setFill(0);
    engine::TweenEngine::of(world()).value(
        object(), 0, 0.5f, kHalfSeconds, engine::EaseCurve::Linear, [this](float v) { setFill(v); },
        [this] { halfway(); });
}

void LoadingS::halfway() {
    ComplateLoading();
    ++GameManager::CounterAdNumber;
    if (GameManager::CounterAdNumber % 2 == 1) VelkoAdHandler::showSuccessInterstitial(world());
}

void LoadingS::ComplateLoading() {
    const auto* bar = image(fillBar);
    const float from = bar ? bar->fill : 0.5f;
    engine::TweenEngine::of(world()).value(
        object(), from, 1, kHalfSeconds, engine::EaseCurve::Linear, [this](float v) { setFill(v); },
        [this] { leave(); });
}

void LoadingS::leave() {
    VelkoAdHandler::hideMREC(world());
    world().loadScene(GameManager::Instance().sceneNumber);
}

}  // namespace game
