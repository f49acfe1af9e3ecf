// One pointer from a platform's mouse and fingers, for every backend: who owns it, what the game
// and the recorder hear, and that the sandbox box follows only the owner.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/runtime/PointerRouter.h"
#include "engine/runtime/ScriptPlayer.h"
#include "engine/runtime/ScriptRecorder.h"
#include "engine/input/Input.h"
#include "engine/sdk/MainAdNetwork.h"
#include "tests/engine/sdk/SdkTestWorld.h"
#include "tests/support/GameFixture.h"

namespace {

struct Router : ::testing::Test {
    testing_support::GameFixture f;
    std::unique_ptr<engine::AdOverlay> ads;
    std::unique_ptr<engine::PointerRouter> router;
    void SetUp() override {
        ASSERT_TRUE(f.load("sandbox"));
        ads = std::make_unique<engine::AdOverlay>(f.world());
        router = std::make_unique<engine::PointerRouter>(f.engine().input(), *ads);
        f.frames(1);
    }
    engine::Vec3 box() { return f.obj("box").position(); }
};

// The box sits in the middle of the screen (640, 360).
TEST_F(Router, TheFirstFingerOwnsThePointerAndTheMouseAndOtherFingersWaitTillItLifts) {
    const engine::Vec3 start = box();
    router->fingerDown(7, {640, 360, 0});
    router->fingerDown(8, {100, 100, 0});
    router->mouseDown({1200, 50, 0});
    f.frames(1);
    router->fingerMove(8, {100, 600, 0});
    router->mouseMove({1200, 600, 0});
    router->fingerMove(7, {740, 360, 0});
    f.frames(1);
    router->mouseUp({1200, 600, 0});
    router->fingerUp(8, {100, 600, 0});
    f.frames(1);
    EXPECT_TRUE(f.engine().input().pointerHeld()) << "the other finger's lift is not the owner's";
    router->fingerUp(7, {740, 360, 0});
    f.frames(2);
    EXPECT_FALSE(f.engine().input().pointerHeld());
    EXPECT_GT(box().x, start.x + 0.1f);
    EXPECT_NEAR(box().y, start.y, 1e-3);
    // Now the mouse may have it.
    router->mouseDown({740, 360, 0});
    EXPECT_TRUE(router->held());
    router->mouseUp({740, 360, 0});
    EXPECT_FALSE(router->held());
}

TEST_F(Router, WhatReachesTheGameIsRecordedAndHoveringIsNot) {
    std::ostringstream script;
    {
        engine::ScriptRecorder recorder(f.world(), script);
        router->mouseMove({10, 10, 0});  // hovering
        f.frames(1);
        router->mouseDown({640, 360, 0});
        router->fingerDown(3, {20, 20, 0});  // ignored: the mouse holds the pointer
        f.frames(1);
        router->fingerMove(3, {30, 30, 0});
        router->mouseMove({700, 360, 0});
        f.frames(1);
        router->fingerUp(3, {30, 30, 0});
        router->mouseUp({700, 360, 0});
        router->back();
        f.frames(1);
    }
    std::istringstream lines(script.str());
    std::string line, kinds;
    while (std::getline(lines, line)) {
        for (const char* k : {"down", "move", "up", "back"})
            if (line.find(std::string("\"") + k + "\"") != std::string::npos) kinds += std::string(k) + " ";
    }
    EXPECT_EQ(kinds, "down move up back ");
}

// The back key while a full-screen advert is up is the advert's: an interstitial closes (and the
// recording keeps the close, for a replay that has no overlay to press), a rewarded ad stays
// until its close control; the game under it never hears the key.
TEST(RouterBack, AFullScreenAdvertTakesTheBackKeyAndAnInterstitialCloses) {
    struct Case {
        const char* kind;
        bool closes;
    };
    for (const Case c : {Case{"interstitial", true}, Case{"rewarded", false}}) {
        auto config = sdktest::defaultConfig();
        config.autoClose = -1;  // as on the desktop: a person closes it
        sdktest::SdkWorld sdk(config);
        sdk.main().initialize({});
        ASSERT_TRUE(sdk.settle());
        std::mutex m;
        std::optional<engine::InterstitialAd> interstitial;
        std::optional<engine::RewardedAd> rewarded;
        if (std::string(c.kind) == "interstitial")
            sdk.main().loadInterstitial("unit", sdktest::childRequest(), [&](auto ad, auto) {
                std::lock_guard<std::mutex> l(m);
                interstitial = ad;
            });
        else
            sdk.main().loadRewarded("unit", sdktest::childRequest(), [&](auto ad, auto) {
                std::lock_guard<std::mutex> l(m);
                rewarded = ad;
            });
        ASSERT_TRUE(sdk.settle());
        if (interstitial) interstitial->show();
        else if (rewarded) rewarded->show([](const engine::Reward&) {});
        ASSERT_TRUE(sdk.settle());
        ASSERT_TRUE(sdk.main().shownAd()) << c.kind;

        engine::Input input(sdk.world);
        engine::AdOverlay ads(sdk.world);
        engine::PointerRouter router(input, ads);
        // What a recording hears of it: the close, and no back key.
        struct Heard : engine::Input::Watcher {
            int closes = 0, backs = 0;
            void down(engine::Vec3) override {}
            void move(engine::Vec3) override {}
            void up(engine::Vec3) override {}
            void back() override { ++backs; }
            void closedAd() override { ++closes; }
        } heard;
        input.setWatcher(&heard);
        router.back();
        input.run(0);
        input.setWatcher(nullptr);
        EXPECT_FALSE(input.backReleased()) << c.kind;
        ASSERT_TRUE(sdk.settle());
        EXPECT_EQ(!sdk.main().shownAd(), c.closes) << c.kind;
        EXPECT_EQ(heard.closes, c.closes ? 1 : 0) << c.kind;
        EXPECT_EQ(heard.backs, 0) << c.kind;

        // A script's closeAd closes what is up, as its close control would; with nothing up it
        // does nothing.
        engine::ScriptPlayer player(sdk.world, input);
        engine::ScriptOp close;
        close.kind = engine::ScriptOp::CloseAd;
        player.add(close);
        player.add(close);
        player.beforeFrame(4);
        ASSERT_TRUE(sdk.settle());
        EXPECT_FALSE(sdk.main().shownAd()) << c.kind;
        EXPECT_TRUE(player.idle());
    }
}

TEST_F(Router, WithNoAdvertUpTheBackKeyIsTheGames) {
    router->back();
    f.frames(1);
    EXPECT_TRUE(f.engine().input().backReleased());
}

}  // namespace
