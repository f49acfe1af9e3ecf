#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/game/monetisation/AdTestWorld.h"

namespace {

using namespace engine;

// The desktop game's way: the SDK threads answer on their own after a few real milliseconds while
// the main thread keeps making frames. Run under ThreadSanitizer this is where a handler that
// touches the game off the main thread would show.
TEST(AdCallsFreeMode, AWholeRoundOfAdsWithRealConcurrency) {
    SdkConfig config;
    config.lockstep = false;
    config.latency = 0.003;
    config.autoClose = 0.005;
    adtest::AdWorld ads(config);
    sdktest::ThreadCheckSink threads;
    ads.world.addTraceSink(&threads);
    auto& a = ads.addAdCalls([](game::AdCalls& x) { x.TwoBanners = true; });
    ads.frames(1);
    game::VelkoAdHandler::initializeSDK(ads.world, true);

    int paid = 0;
    bool asked = false, askedRewarded = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames and short sleeps until the interstitial has been shown, closed and reloaded and the
    // rewarded ad has paid, or ten seconds have passed (a loaded machine is slow).
    while (std::chrono::steady_clock::now() < deadline) {
        ads.world.frame(1.f / 60);
        if (!asked && a.interstitial1 && a.isRewardedAdLoaded && a.isBigBannerLoaded) {
            asked = true;
            game::VelkoAdHandler::showSuccessInterstitial(ads.world);
            game::VelkoAdHandler::showMREC(ads.world);
            game::VelkoAdHandler::showBanner(ads.world);
        }
        // One full-screen ad at a time: the rewarded one once the interstitial has gone.
        if (asked && !askedRewarded && ads.count("Interstitial ad1 full screen content closed.") == 1) {
            askedRewarded = true;
            a.ShowRewardedAd([&] { ++paid; }, [] {});
        }
        if (asked && paid == 1 && ads.count("Interstitial ad1 loaded with response : ") == 2 &&
            ads.count("Rewarded ad loaded with response : ") == 2)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(askedRewarded);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads.count("Interstitial ad1 full screen content closed."), 1);
    EXPECT_EQ(ads.count("Rewarded ad full screen content closed."), 1);
    EXPECT_EQ(ads.main().doubleDestroys(), 0);
    EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
    ads.world.removeTraceSink(&threads);
}

// The desktop quits whenever the player does, often with an answer of the networks posted for the
// main thread and not run yet. That work goes with the game: nothing it holds keeps anything alive.
TEST(AdCallsFreeMode, QuittingWithWorkPostedForTheMainThreadLeavesNothingBehind) {
    SdkConfig config;
    config.lockstep = false;
    config.latency = 0.001;
    std::weak_ptr<MainThreadQueue> queue;
    {
        adtest::AdWorld ads(config);
        ads.addAdCalls();
        ads.frames(1);
        game::VelkoAdHandler::initializeSDK(ads.world, true);
        queue = ads.main().mainThreadQueue();
        // No frame runs from here: the completed initialisation's continuation waits in the queue.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (queue.lock()->empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_FALSE(queue.lock()->empty());
    }
    EXPECT_TRUE(queue.expired()) << "the queue outlived the game, held by the work in it";
}

}  // namespace
