/*
 * Takes the main ad network through initialising, loading, showing and closing ads, and through
 * the life of banner views. Calls are made on the main thread, settle() runs frames until the SDKs
 * are quiet, and the callbacks store what they saw from the network's own thread for the test to
 * check afterwards. Hence the locks and atomics, and the rule that settle() comes before results
 * are read. Other tests vary the fill mode and the connection, or compare the trace itself, down
 * to two whole runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "tests/engine/sdk/SdkTestWorld.h"

namespace {

using namespace engine;
using sdktest::SdkWorld;

// What a load callback saw, written on the network's thread and read on the main thread.
struct LoadResult {
    // Held while a whole answer is written, so a reader that gets true from isAnswered() also sees
    // the ad, error and thread stored with it.
    std::mutex m;
    // Tells a load that was never answered from one that was answered without an ad.
    bool answered = false;
    std::optional<InterstitialAd> ad;
    // One result serves both kinds of load: into() fills ad and intoRewarded() fills this, and the
    // other stays empty.
    std::optional<RewardedAd> rewarded;
    std::optional<AdError> error;
    std::thread::id thread;
    bool isAnswered() {
        std::lock_guard<std::mutex> l(m);
        return answered;
    }
};

// The callback keeps a reference to r, so r must live until the answer has come: tests call
// settle() before r goes out of scope.
MainAdNetwork::InterstitialLoaded into(LoadResult& r) {
    return [&r](std::optional<InterstitialAd> ad, std::optional<AdError> error) {
        std::lock_guard<std::mutex> l(r.m);
        r.answered = true;
        r.ad = ad;
        r.error = error;
        r.thread = std::this_thread::get_id();
    };
}

MainAdNetwork::RewardedLoaded intoRewarded(LoadResult& r) {
    return [&r](std::optional<RewardedAd> ad, std::optional<AdError> error) {
        std::lock_guard<std::mutex> l(r.m);
        r.answered = true;
        r.rewarded = ad;
        r.error = error;
        r.thread = std::this_thread::get_id();
    };
}

struct MainNetworkTest : ::testing::Test {
    SdkWorld sdk;
    // Loads made without this are answered with "Ad network is not initialised.", so tests that
    // need an ad call it first.
    void initialise() {
        sdk.main().initialize({});
        ASSERT_TRUE(sdk.settle());
        ASSERT_TRUE(sdk.main().initialized());
    }
};

TEST_F(MainNetworkTest, InitialisationCompletesOnTheNetworkThreadAndMainThreadPostsRunAtTheNextFrame) {
    std::atomic<bool> completed{false};
    std::thread::id completedOn;
    std::atomic<bool> ranOnMain{false};
    const auto mainId = std::this_thread::get_id();
    sdk.main().initialize([&](const InitStatus&) {
        // Written before completed is set. The main thread reads completed first, and that atomic
        // makes this plain write visible to it.
        completedOn = std::this_thread::get_id();
        completed = true;
        sdk.main().runOnMainThread([&] { ranOnMain = std::this_thread::get_id() == mainId; });
    });
    EXPECT_FALSE(sdk.main().initialized());
    ASSERT_TRUE(sdk.settle());
    EXPECT_TRUE(completed);
    EXPECT_NE(completedOn, mainId);
    EXPECT_TRUE(ranOnMain);
    // The callback's trace comes before the call its handler made.
    std::vector<std::string> seen;
    // An event here carries either a call or a callback name, so joining the two texts gives
    // whichever it has.
    for (auto& e : sdk.trace.events)
        if (e.ev == "ads") seen.push_back(e.text("call") + e.text("callback"));
    EXPECT_EQ(seen, (std::vector<std::string>{"initialize", "initComplete", "runOnMainThread"}));
}

TEST_F(MainNetworkTest, LockstepAnswersExactlyAfterTheLatencyInSimulatedTime) {
    if (sdktest::freeMode()) GTEST_SKIP() << "simulated time only";
    sdk.frames(1);
    sdk.main().initialize({});
    // With a latency of half a second, 29 frames of 1/60 s make about 0.483 s, too early, and the
    // 30th reaches 0.5 s.
    sdk.frames(29);  // 29/60 s later: not yet
    EXPECT_FALSE(sdk.main().initialized());
    sdk.frames(1);
    EXPECT_TRUE(sdk.main().initialized());
    auto cb = sdk.callbacks("main", "initComplete");
    ASSERT_EQ(cb.size(), 1u);
    // 1 + 29 + 1 = 31 frames have run, and the last of them has number 30 when counting from 0.
    EXPECT_EQ(cb[0].frame, 30);
}

TEST_F(MainNetworkTest, ALoadBeforeInitialisationFailsWithAnError) {
    LoadResult r;
    sdk.main().loadInterstitial("unit-a", sdktest::childRequest(), into(r));
    ASSERT_TRUE(sdk.settle());
    ASSERT_TRUE(r.isAnswered());
    EXPECT_FALSE(r.ad);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "Ad network is not initialised.");
    // Even a refusal is delivered on the network's thread, not from inside the call.
    EXPECT_NE(r.thread, std::this_thread::get_id());
}

TEST(MainNetworkModes, LoadsAnswerAsTheModeSays) {
    // error is read only when fills is false, and online is written only in the offline rows.
    // Throw counts as filling because its loads succeed; the failure comes later, at show().
    struct Case {
        AdFill mode;
        bool fills;
        const char* error;
        bool online = true;
    } cases[] = {
        {AdFill::Fill, true, ""},
        {AdFill::NoFill, false, "No fill."},
        {AdFill::Error, false, "Network error."},
        {AdFill::Throw, true, ""},
        // Offline every load fails as a device without a connection's would, whatever the mode.
        {AdFill::Fill, false, "Network error.", false},
        {AdFill::NoFill, false, "Network error.", false},
        {AdFill::Error, false, "Network error.", false},
        {AdFill::Throw, false, "Network error.", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(adFillName(c.mode)) + (c.online ? "" : " offline"));
        SdkWorld sdk(sdktest::defaultConfig(c.mode));
        sdk.main().initialize({});
        ASSERT_TRUE(sdk.settle());
        // The connection is dropped only after initialising, so the offline rows test the loads
        // alone.
        if (!c.online) sdk.world.app().setReachability(engine::Reachability::None);
        LoadResult interstitial, rewarded;
        sdk.main().loadInterstitial("unit-i", sdktest::childRequest(), into(interstitial));
        sdk.main().loadRewarded("unit-r", sdktest::childRequest(), intoRewarded(rewarded));
        auto banner = sdk.main().createBanner("unit-b", AdSize::Banner, AdAnchor::Top);
        // Atomic because the banner's handlers run on the network's thread. Both are counted, so a
        // banner that reported success and failure together, or either one twice, would fail.
        std::atomic<int> bannerLoaded{0}, bannerFailed{0};
        banner.onLoaded([&] { ++bannerLoaded; });
        banner.onFailedToLoad([&](const AdError&) { ++bannerFailed; });
        banner.load(sdktest::childRequest());
        ASSERT_TRUE(sdk.settle());
        EXPECT_EQ(interstitial.ad.has_value(), c.fills);
        EXPECT_EQ(rewarded.rewarded.has_value(), c.fills);
        EXPECT_EQ(bannerLoaded, c.fills ? 1 : 0);
        EXPECT_EQ(bannerFailed, c.fills ? 0 : 1);
        // A banner that failed to load still exists as a view but must not be visible.
        EXPECT_EQ(sdk.main().visibleViews().size(), c.fills ? 1u : 0u);
        if (!c.fills) {
            ASSERT_TRUE(interstitial.error);
            EXPECT_EQ(interstitial.error->message, c.error);
            EXPECT_EQ(sdk.callbacks("main", "bannerFailedToLoad").at(0).text("error"), c.error);
        }
        // Offline, Throw mode has no ad to show, so this part is for the online row only.
        if (c.mode == AdFill::Throw && c.online) {
            EXPECT_TRUE(interstitial.ad->canShowAd());
            try {
                interstitial.ad->show();
                FAIL() << "show did not throw";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "simulated show failure");
            }
            EXPECT_THROW(rewarded.rewarded->show({}), std::runtime_error);
            // A show() that throws must not leave its ad recorded as being on screen.
            EXPECT_FALSE(sdk.main().shownAd());
        }
    }
}

TEST_F(MainNetworkTest, AnEmptyUnitIdentifierFailsToLoad) {
    // Initialised first, so that the error cannot be the one for a network that is not ready.
    initialise();
    LoadResult r;
    sdk.main().loadInterstitial("", sdktest::childRequest(), into(r));
    ASSERT_TRUE(sdk.settle());
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "Invalid ad unit identifier.");
}

TEST_F(MainNetworkTest, AShownInterstitialIsOnScreenUntilItClosesThenFiresClosedOnce) {
    initialise();
    LoadResult r;
    sdk.main().loadInterstitial("unit-i", sdktest::childRequest(), into(r));
    ASSERT_TRUE(sdk.settle());
    ASSERT_TRUE(r.ad);
    std::atomic<int> closed{0};
    std::thread::id closedOn;
    r.ad->onClosed([&] {
        closedOn = std::this_thread::get_id();
        ++closed;
    });
    EXPECT_TRUE(r.ad->canShowAd());
    r.ad->show();
    // Read with no frame in between: show() puts the ad on screen at once, while closing takes
    // frames.
    auto shown = sdk.main().shownAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, "interstitial");
    EXPECT_EQ(shown->unit, "unit-i");
    EXPECT_FALSE(r.ad->canShowAd());  // on screen, then used up
    ASSERT_TRUE(sdk.settle());        // closes by itself after autoClose
    EXPECT_EQ(closed, 1);
    EXPECT_NE(closedOn, std::this_thread::get_id());
    EXPECT_FALSE(sdk.main().shownAd());
    EXPECT_FALSE(r.ad->canShowAd());
    r.ad->show();  // a used ad does not show again
    EXPECT_FALSE(sdk.main().shownAd());
    // Both show() calls are traced under this name; back() picks the second, which is refused with
    // an error in its trace and does not throw.
    EXPECT_EQ(sdk.calls("main", "showInterstitial").back().text("error"), "ad was already shown");
}

TEST(MainNetworkClose, TheCloseControlClosesAndARewardedAdRewardsBeforeClosing) {
    auto config = sdktest::defaultConfig();
    // With -1 the ad does not close by itself: the SDKs go quiet with it still on screen, and only
    // closeShownAd() takes it away.
    config.autoClose = -1;
    SdkWorld sdk(config);
    sdk.main().initialize({});
    ASSERT_TRUE(sdk.settle());
    LoadResult r;
    sdk.main().loadRewarded("unit-r", sdktest::childRequest(), intoRewarded(r));
    ASSERT_TRUE(sdk.settle());
    ASSERT_TRUE(r.rewarded);
    std::mutex m;
    std::vector<std::string> order;
    // Registered before the reward callback, so the expected "reward", "closed" cannot come from
    // the order of registration.
    r.rewarded->onClosed([&] {
        std::lock_guard<std::mutex> l(m);
        order.push_back("closed");
    });
    r.rewarded->show([&](const Reward&) {
        std::lock_guard<std::mutex> l(m);
        order.push_back("reward");
    });
    ASSERT_TRUE(sdk.settle());
    ASSERT_TRUE(sdk.main().shownAd());  // waits for the close control
    EXPECT_EQ(sdk.main().shownAd()->kind, "rewarded");
    sdk.main().closeShownAd();
    ASSERT_TRUE(sdk.settle());
    EXPECT_FALSE(sdk.main().shownAd());
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(MainNetworkTest, BannerViewsShowOnceLoadedAndGoForGoodWhenDestroyed) {
    initialise();
    auto view = sdk.main().createBanner("unit-b", AdSize::SmartBanner, AdAnchor::Bottom);
    std::atomic<int> loaded{0};
    view.onLoaded([&] { ++loaded; });
    // bannerViews() holds a view from its creation until destroy(), while visibleViews() holds it
    // only when it is loaded and not hidden.
    ASSERT_EQ(sdk.main().bannerViews().size(), 1u);
    EXPECT_TRUE(sdk.main().visibleViews().empty());  // created, not loaded
    view.load(sdktest::childRequest());
    ASSERT_TRUE(sdk.settle());
    EXPECT_EQ(loaded, 1);
    auto visible = sdk.main().visibleViews();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].unit, "unit-b");
    EXPECT_EQ(visible[0].size, AdSize::SmartBanner);
    EXPECT_EQ(visible[0].anchor, AdAnchor::Bottom);
    // hide() and show() act at once, without a frame, and showing again needs no new load.
    view.hide();
    EXPECT_TRUE(sdk.main().visibleViews().empty());
    view.show();
    EXPECT_EQ(sdk.main().visibleViews().size(), 1u);

    view.load(sdktest::childRequest());  // a reload in flight...
    view.destroy();          // ...never reports for a destroyed view
    ASSERT_TRUE(sdk.settle());
    // Still 1 from the first load; had the reload reported after destroy(), this would be 2.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(sdk.main().bannerViews().empty());
    EXPECT_EQ(sdk.main().doubleDestroys(), 0);
    // The handle may still be called after destroy(): a second call is counted and traced as an
    // error, so the count goes from 0 to 1.
    view.destroy();
    EXPECT_EQ(sdk.main().doubleDestroys(), 1);
    EXPECT_EQ(sdk.calls("main", "destroyBanner").back().text("error"), "already destroyed");
}

TEST_F(MainNetworkTest, CallsAndCallbacksAreTracedWithTheirArguments) {
    initialise();
    LoadResult r;
    sdk.main().loadInterstitial("unit-i", sdktest::childRequest(), into(r));
    ASSERT_TRUE(sdk.settle());
    auto view = sdk.main().createBanner("unit-m", AdSize::MediumRectangle, AdAnchor::BottomLeft);
    auto load = sdk.calls("main", "loadInterstitial");
    ASSERT_EQ(load.size(), 1u);
    // The request is nested in the call's fields, so its own braces and trailing comma appear
    // inside the outer ones.
    EXPECT_EQ(sdktest::describe(load[0].fields), "{network=\"main\",call=\"loadInterstitial\",unit=\"unit-i\",request={childDirected=true,"
              "nonPersonalized=true,maxContentRating=\"G\",},}");
    auto answered = sdk.callbacks("main", "interstitialLoaded");
    ASSERT_EQ(answered.size(), 1u);
    // The identifiers are given out at run time, so the expected text takes them from the ad, and
    // below from the view, instead of fixing a number.
    EXPECT_EQ(sdktest::describe(answered[0].fields),
              "{network=\"main\",callback=\"interstitialLoaded\",unit=\"unit-i\",ad=" + std::to_string(r.ad->id()) + ",}");
    auto created = sdk.calls("main", "createBanner");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(sdktest::describe(created[0].fields),
              "{network=\"main\",call=\"createBanner\",unit=\"unit-m\",size=\"mediumRectangle\",anchor=\"bottomLeft\",view=" +
                  std::to_string(view.id()) + ",}");
}

// The same run twice gives the same trace, byte for byte, and every event is written on the
// main thread even though the callbacks run on the networks' threads.
TEST(MainNetworkDeterminism, SameRunSameTraceAllOnTheMainThread) {
    if (sdktest::freeMode()) GTEST_SKIP() << "free mode answers in real time";
    // Everything is built inside the lambda, so nothing carries over from the first run to the
    // second except through global state, which would show as a difference.
    auto run = [] {
        SdkWorld sdk;
        sdktest::ThreadCheckSink threads;
        sdk.world.addTraceSink(&threads);
        auto& main = sdk.main();
        main.initialize([&main](const InitStatus&) {
            // The loads are posted to the main thread, so they are made in the fixed order a, b,
            // c.
            main.runOnMainThread([&main] {
                for (const char* unit : {"a", "b", "c"})
                    main.loadInterstitial(unit, sdktest::childRequest(), [&main](std::optional<InterstitialAd> ad, std::optional<AdError>) {
                        // The answer comes on the network's thread and is passed back to the main
                        // thread with its own copy of the ad; mutable lets show() be called on
                        // that copy.
                        main.runOnMainThread([ad]() mutable {
                            // Which ads are shown depends on their identifiers, so those must
                            // repeat from run to run too.
                            if (ad && ad->id() % 2 == 0) ad->show();
                        });
                    });
                main.createBanner("d", AdSize::Banner, AdAnchor::Top).load(sdktest::childRequest());
            });
        });
        // The other SDKs run alongside, so the way their events interleave with the main network's
        // is compared as well.
        sdk.video().initialize("game", true, nullptr);
        sdk.analytics().designEvent("x:y:1");
        EXPECT_TRUE(sdk.settle());
        EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
        sdk.world.removeTraceSink(&threads);
        // The text includes frame numbers, so an event that comes one frame later in the second
        // run makes the traces differ.
        return sdktest::describe(sdk.trace.events);
    };
    const std::string first = run();
    EXPECT_EQ(first, run());
    // Two traces could match because little happened; this shows that at least one ad got as far
    // as closing.
    EXPECT_NE(first.find("interstitialClosed"), std::string::npos);
}

}  // namespace
