/*
 * Stands between the game's screens and the ad component. The first initializeSDK call sets a
 * process-wide flag and later calls return at once. Banner and MREC calls are forwarded whatever
 * the ad-removal setting says; interstitials check it here first.
 */
#include "game/monetisation/VelkoAdHandler.h"

#include "engine/core/World.h"
#include "engine/sdk/VideoAdNetwork.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/GameConstants.h"

namespace game {

namespace {
bool adsRemoved(engine::World& world) { return world.settings().getInt(GameConstants::removeAds, 0) == 1; }

AdCalls* adCalls(engine::World& world, const char* operation) {
    // The operation name is only for the log; all five public interstitial calls arrive as
    // "showInterstitial".
    if (!AdCalls::instance)
        world.log().error(std::string("VelkoAdHandler.") + operation + ": there is no AdCalls object");
    return AdCalls::instance;
}
}  // namespace

void VelkoAdHandler::initializeSDK(engine::World& world, bool consent) {
    // With adverts removed only analytics is initialised, yet the same flag is set. Clearing the
    // setting later in the process therefore does not bring the ad networks up; that takes a new
    // process.
    if (adsRemoved(world)) {
        if (GameConstants::firstTimeCheck) return;
        GameConstants::firstTimeCheck = true;
        Analytics::initialize(world, true);
        return;
    }
    if (GameConstants::firstTimeCheck) return;
    GameConstants::firstTimeCheck = true;
    engine::VideoMetaData gdpr("gdpr");
    gdpr.set("consent", consent);
    // Consent has to be set before ads->initializeSDK() below. A missing video SDK is logged but
    // does not stop the remaining initialisation.
    if (auto* video = world.service<engine::VideoAdNetwork>()) video->setMetaData(gdpr);
    else world.log().error("VelkoAdHandler.initializeSDK: the video ad network SDK is not installed");
    if (auto* ads = adCalls(world, "initializeSDK")) ads->initializeSDK();
    Analytics::initialize(world, true);
}

// The handler captures nothing, so it does not depend on the lifetime of world.
void VelkoAdHandler::RunOnStart(engine::World& world) { world.app().onQuitting([] { Quit(); }); }

void VelkoAdHandler::hideBanner(engine::World& world) {
    if (auto* ads = adCalls(world, "hideBanner")) ads->RemoveBanner();
}

void VelkoAdHandler::showBanner(engine::World& world) {
    if (auto* ads = adCalls(world, "showBanner")) ads->ShowBanner();
}

void VelkoAdHandler::showMREC(engine::World& world) {
    if (auto* ads = adCalls(world, "showMREC")) ads->showBigBanner();
}

void VelkoAdHandler::hideMREC(engine::World& world) {
    if (auto* ads = adCalls(world, "hideMREC")) ads->hideBigBanner();
}

void VelkoAdHandler::interstitial(engine::World& world) {
    if (adsRemoved(world)) return;
    if (auto* ads = adCalls(world, "showInterstitial")) ads->showInterstitial();
}

}  // namespace game
