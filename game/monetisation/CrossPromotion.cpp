#include "game/monetisation/CrossPromotion.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {

void CrossPromotion::awake() {
    if (AdsArray.empty()) world().fault("CrossPromotion on \"" + object().name() + "\": AdsArray holds no panel");
}

void CrossPromotion::CallCrossPromoAd() {
    // The draw stays although its range holds one value: it takes its number from the game's
    // generator like any other draw.
    const int index = world().random().range(0, 1);
    if (index >= static_cast<int>(AdsArray.size())) return;
    if (auto* panel = world().resolve(AdsArray[static_cast<std::size_t>(index)], "CrossPromotion.AdsArray"))
        panel->setActive(true);
}

LP_STEP_TABLE(CrossPromotion, CROSSPROMOTION_STEPS)

}  // namespace game
