/*
 * Turns the run's options into the configuration of the simulated SDKs, installs them in the world
 * and passes on the settings key of the advert layout.
 */
#include "apps/common/Services.h"

#include "apps/common/Session.h"
#include "engine/ads/AdOverlay.h"
#include "engine/sdk/Sdks.h"
#include "game/monetisation/GameConstants.h"

namespace apps {

void installServices(engine::World& world, const SessionOptions& options) {
    engine::SdkConfig config;
    // Text other than these three, "fill" included, leaves SdkConfig's default mode in place.
    if (options.ads == "nofill") config.mode = engine::AdFill::NoFill;
    else if (options.ads == "error") config.mode = engine::AdFill::Error;
    else if (options.ads == "throw") config.mode = engine::AdFill::Throw;
    config.lockstep = options.sdkLockstep;
    config.threading = options.sdkThreading;
    if (!options.sdkLockstep) config.autoClose = -1;  // on the desktop a person closes the advert
    engine::installSdks(world, config);
    engine::useAdLayoutSetting(world, game::GameConstants::kAdLayoutKey);
}

}  // namespace apps
