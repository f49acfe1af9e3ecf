/*
 * Tells the component registry which shell components scenes may carry, which members a scene can
 * set and which object names they rely on. Each field pairs the name used in scenes with a pointer
 * to the member it fills, so renaming a member leaves the scene's name unchanged.
 */
#include "game/shell/Shell.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "game/shell/AppConstants.h"
#include "game/shell/BgSoundController.h"
#include "game/shell/LoadingS.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ParentsCorner.h"
#include "game/shell/SoundController.h"
#include "game/shell/SplashPanel.h"

namespace game {

void registerShell(engine::ComponentRegistry& registry) {
    // The parentsButton object is not listed here, since MainMenu looks for it before using it and
    // manages without it.
    registry.add<MainMenu>()
        .field("Policy", &MainMenu::Policy)
        .field("CloseBtns", &MainMenu::CloseBtns)
        .field("storeUrl", &MainMenu::storeUrl)
        .needs({"play", "rate", "PrivacyPolicies", "pop", "insect", "bgS", "ParentalGate"});
    registry.add<ParentsCorner>().needs(
        {"parentsButton", "ParentsPanel", "musicToggle", "soundToggle", "hintsToggle", "ParentsClose", "Menu", "bgS"});
    // No object names are needed: LoadingS reaches its pictures through these three fields, which
    // its awake checks.
    registry.add<LoadingS>()
        .field("fillBar", &LoadingS::fillBar)
        .field("loading", &LoadingS::loading)
        .field("loadingAd", &LoadingS::loadingAd);
    registry.add<SplashPanel>();
    registry.add<BgSoundController>();
    registry.add<SoundController>().field("SName", &SoundController::SName);
    registry.add<AppConstants>();
    // Without what runs them these scenes would load and then wait for ever.
    registry.scene("boot").carries<SplashPanel>();
    registry.scene("menu").carries<MainMenu>();
    registry.scene("loading").carries<LoadingS>();
}

}  // namespace game
