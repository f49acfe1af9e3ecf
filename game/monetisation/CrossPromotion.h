#pragma once
// Switches on a promotion panel: CallCrossPromoAd draws a random index from 0 inclusive to 1
// exclusive (always 0) and activates that panel of AdsArray, that is, the first. A scene that
// gives it no panel is at fault when it loads.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"

namespace game {

#define CROSSPROMOTION_STEPS(X) X(CallCrossPromoAd)

class CrossPromotion : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrossPromotion";
    std::vector<engine::ObjectRef> AdsArray;

    void awake() override;
    LP_STEPS(CROSSPROMOTION_STEPS)
};

}  // namespace game
