#pragma once
// The static ad facade that the menu and the loading screen call. It has no state: each operation
// forwards to AdCalls::instance or does nothing. It owns the once-per-process initialisation of
// both ad networks and analytics (GameConstants::firstTimeCheck) and hands the user's consent to
// the video network before that network is initialised.
//
// A missing AdCalls is a fault of the scenes (its object must exist from the first scene on): the
// forwarding operations then write one error line and do nothing.
namespace engine {
class World;
}

namespace game {

class VelkoAdHandler {
public:
    static void initializeSDK(engine::World& world, bool consent);
    // Registers Quit as the handler of the application's quitting (once, after the first scene).
    static void RunOnStart(engine::World& world);
    static void Quit() {}

    static void hideBanner(engine::World& world);
    static void showBanner(engine::World& world);
    static void showMREC(engine::World& world);
    static void hideMREC(engine::World& world);

    // Identical; the names only say when a caller asks.
    static void showPlayButtonInterstitial(engine::World& world) { interstitial(world); }
    static void showExitInterstitial(engine::World& world) { interstitial(world); }
    static void showSuccessInterstitial(engine::World& world) { interstitial(world); }
    static void showFailureInterstitial(engine::World& world) { interstitial(world); }
    static void showPauseInterstitial(engine::World& world) { interstitial(world); }

    static void loadRewaredVideo(engine::World&) {}
    static void showRewardedVideo(engine::World&) {}

private:
    static void interstitial(engine::World& world);
};

}  // namespace game
