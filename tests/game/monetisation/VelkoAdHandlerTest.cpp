/*
 * Drives the static VelkoAdHandler operations against a test world and judges them by what comes
 * out: network calls, trace events and log lines. The tests cover one-time start-up, consent
 * order, the ads-removed setting, forwarding to the AdCalls component and what happens when that
 * component is absent. Most follow one path: build an AdWorld, add the component or call ready,
 * invoke an operation, let the world settle where callbacks matter, then count what was recorded.
 */
#include <gtest/gtest.h>

#include "tests/game/monetisation/AdTestWorld.h"

namespace {

using namespace engine;
using adtest::AdWorld;
using game::VelkoAdHandler;

// Returns the position of the first ads event matching both network and call, or -1 if there is
// none. Positions follow recording order, so comparing two of them tells which call came first.
int indexOfEvent(const AdWorld& ads, const std::string& network, const std::string& call) {
    for (std::size_t i = 0; i < ads.trace.events.size(); ++i) {
        auto& e = ads.trace.events[i];
        if (e.ev == "ads" && e.text("network") == network && e.text("call") == call) return static_cast<int>(i);
    }
    return -1;
}

TEST(VelkoAdHandlerInit, NetworksAndAnalyticsStartOnceHoweverOftenTheMenuIsEntered) {
    AdWorld ads;
    ads.addAdCalls();
    ads.frames(1);
    for (int visit = 0; visit < 3; ++visit) {
        // Consent is true on the first visit and false on the next two, so a later visit with a
        // different answer must not start anything again either.
        VelkoAdHandler::initializeSDK(ads.world, visit == 0);
        ASSERT_TRUE(ads.settle());
    }
    EXPECT_EQ(ads.calls("main", "initialize").size(), 1u);
    EXPECT_EQ(ads.calls("video", "initialize").size(), 1u);
    EXPECT_EQ(ads.calls("video", "setMetaData").size(), 1u);
    EXPECT_EQ(ads.analytics().initializeCount(), 1);
    // Start-up also leads to the first interstitial load, which must not be repeated on later
    // visits.
    EXPECT_EQ(ads.count("Loading the interstitial ad1."), 1);
    EXPECT_TRUE(game::GameConstants::firstTimeCheck);
}

TEST(VelkoAdHandlerInit, ConsentReachesTheVideoNetworkBeforeItIsInitialised) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        // Each consent value needs its own world, because within one world only the first
        // initialisation takes effect.
        AdWorld ads;
        ads.addAdCalls();
        ads.frames(1);
        VelkoAdHandler::initializeSDK(ads.world, consent);
        VelkoAdHandler::initializeSDK(ads.world, !consent);  // the first call's consent is the one
        auto records = ads.video().metaData();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].category(), "gdpr");
        ASSERT_EQ(records[0].entries().size(), 1u);
        EXPECT_EQ(records[0].entries()[0].first, "consent");
        EXPECT_EQ(std::get<bool>(records[0].entries()[0].second), consent);
        const int meta = indexOfEvent(ads, "video", "setMetaData");
        const int init = indexOfEvent(ads, "video", "initialize");
        // A missing setMetaData gives -1, which would pass the comparison below, so it is ruled
        // out first. A missing initialize also gives -1 and fails that comparison by itself.
        ASSERT_GE(meta, 0);
        EXPECT_LT(meta, init);
    }
}

TEST(VelkoAdHandlerRemoved, WithAdsRemovedOnlyAnalyticsStartsAndOnlyBannersAreStillRequested) {
    AdWorld ads;
    // Stored before the component is added and before initialisation, so both run with ads already
    // removed.
    ads.world.settings().setInt(game::GameConstants::removeAds, 1);
    auto& a = ads.addAdCalls();
    ads.frames(1);
    VelkoAdHandler::initializeSDK(ads.world, true);
    ASSERT_TRUE(ads.settle());
    EXPECT_TRUE(ads.calls("main", "initialize").empty());
    EXPECT_TRUE(ads.calls("video", "initialize").empty());
    EXPECT_EQ(ads.analytics().initializeCount(), 1);

    // Two baselines are taken after start-up has settled, one for the log and one for the trace.
    // Analytics has already left its events by then, so only growth beyond these marks counts.
    const auto from = ads.mark();
    const auto traced = ads.trace.events.size();
    for (auto op : {&VelkoAdHandler::showPlayButtonInterstitial, &VelkoAdHandler::showExitInterstitial,
                    &VelkoAdHandler::showSuccessInterstitial, &VelkoAdHandler::showFailureInterstitial,
                    &VelkoAdHandler::showPauseInterstitial, &VelkoAdHandler::showMREC, &VelkoAdHandler::hideMREC})
        op(ads.world);
    // Calling the component directly goes round the static functions, so their check cannot be
    // what keeps it quiet.
    a.initializeSDK();  // the component checks too
    a.showInterstitial();
    ASSERT_TRUE(ads.settle());
    // Compares the whole trace, not just ads events, so these operations must leave no event of
    // any kind.
    EXPECT_EQ(ads.trace.events.size(), traced);
    EXPECT_TRUE(ads.logSince(from).empty());

    // Showing a banner does not look at the ads-removed setting: the request is logged and
    // loadBanner reaches the network.
    VelkoAdHandler::showBanner(ads.world);
    EXPECT_EQ(ads.logSince(from), std::vector<std::string>{"Banner Ad 1 Req"});
    EXPECT_EQ(ads.calls("main", "loadBanner").size(), 1u);
    // The failure arrives as a callback, so the world has to settle before it can be read.
    ASSERT_TRUE(ads.settle());
    // The network was never initialised, so the banner cannot fill.
    EXPECT_EQ(ads.callbacks("main", "bannerFailedToLoad").at(0).text("error"), "Ad network is not initialised.");
}

TEST(VelkoAdHandlerForwarding, EachOperationReachesTheComponent) {
    struct Case {
        void (*op)(World&);
        const char* call;  // the first network call it leads to
    } cases[] = {
        {&VelkoAdHandler::showPlayButtonInterstitial, "canShowInterstitial"},
        {&VelkoAdHandler::showExitInterstitial, "canShowInterstitial"},
        {&VelkoAdHandler::showSuccessInterstitial, "canShowInterstitial"},
        {&VelkoAdHandler::showFailureInterstitial, "canShowInterstitial"},
        {&VelkoAdHandler::showPauseInterstitial, "canShowInterstitial"},
        {&VelkoAdHandler::showBanner, "createBanner"},
        {&VelkoAdHandler::hideBanner, "destroyBanner"},
        {&VelkoAdHandler::showMREC, "showBanner"},
        {&VelkoAdHandler::hideMREC, "hideBanner"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.call);
        // A fresh, ready world for each case keeps one operation's banners or interstitials from
        // affecting the next.
        AdWorld ads;
        ads.ready();
        // Getting ready may already have made the same call, so the test looks for exactly one
        // more instead of a total of one.
        const auto before = ads.calls("main", c.call).size();
        c.op(ads.world);
        EXPECT_EQ(ads.calls("main", c.call).size(), before + 1);
    }
}

TEST(VelkoAdHandlerForwarding, TheRewardedVideoOperationsDoNothing) {
    AdWorld ads;
    ads.ready();
    const auto traced = ads.trace.events.size();
    VelkoAdHandler::loadRewaredVideo(ads.world);
    VelkoAdHandler::showRewardedVideo(ads.world);
    // One frame is run so that work put off until the next update would show up too.
    ads.frames(1);
    EXPECT_EQ(ads.trace.events.size(), traced);
}

TEST(VelkoAdHandlerForwarding, WithoutAnAdCallsObjectItSaysSoAndGoesOn) {
    AdWorld ads;
    VelkoAdHandler::showBanner(ads.world);
    VelkoAdHandler::showSuccessInterstitial(ads.world);
    EXPECT_TRUE(ads.world.log().contains("VelkoAdHandler.showBanner: there is no AdCalls object"));
    // The message names showInterstitial although showSuccessInterstitial was called.
    EXPECT_TRUE(ads.world.log().contains("VelkoAdHandler.showInterstitial: there is no AdCalls object"));
    EXPECT_TRUE(ads.calls("main", "createBanner").empty());
}

TEST(VelkoAdHandlerStart, RunOnStartRegistersTheQuitHandler) {
    AdWorld ads;
    VelkoAdHandler::RunOnStart(ads.world);
    ads.world.app().quit();
    EXPECT_TRUE(ads.world.app().quitRequested());
    // Neither the start hook nor the quit may write a log line.
    EXPECT_EQ(ads.world.log().lines().size(), 0u);
}

}  // namespace
