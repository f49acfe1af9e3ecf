#pragma once
// The launch splash: 3 s after its scene starts it opens the loading screen (index 1), leaving
// GameManager::sceneNumber as it is, so a fresh process goes on to the menu. Its scene must stay
// outside the build table's routing (the menu is index 0).
#include "engine/core/Component.h"

namespace game {

class SplashPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "SplashPanel";
    static constexpr double kSeconds = 3;

    void start() override;
};

}  // namespace game
