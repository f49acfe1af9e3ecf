#include <gtest/gtest.h>

#include "tests/game/monetisation/AdTestWorld.h"

namespace {

using namespace engine;
using adtest::AdWorld;
using game::AdCalls;
using Lines = std::vector<std::string>;

// The three slots of each kind must all switch together with the video network's flag. With
// TestAds off, the ids set in the component have to reach the network unchanged.
TEST(AdCallsStart, TestAdsSwapsInTheNetworksTestUnitsAndTheVideoTestFlag) {
    struct Case {
        bool testAds;
        // Units in the order of the requests, so a swapped pair fails too. The medium rectangle is
        // asked for between the two banners: banner-1, mrec, banner-2.
        Lines interstitials, banners;
        std::string rewarded;
    } cases[] = {
        {true,
         {MainAdNetwork::kTestInterstitialUnit, MainAdNetwork::kTestInterstitialUnit, MainAdNetwork::kTestInterstitialUnit},
         {MainAdNetwork::kTestBannerUnit, MainAdNetwork::kTestBannerUnit, MainAdNetwork::kTestBannerUnit},
         MainAdNetwork::kTestRewardedUnit},
        {false, {"int-1", "int-2", "int-3"}, {"banner-1", "mrec", "banner-2"}, "rewarded"},
    };
    // A new AdWorld per case keeps the first case's calls out of the second one's trace.
    for (auto& c : cases) {
        SCOPED_TRACE(c.testAds ? "test ads" : "scene units");
        AdWorld ads;
        // The callback runs before the first frame and before the SDKs start, so the requests
        // already see these fields.
        ads.ready([&](AdCalls& a) {
            a.TestAds = c.testAds;
            a.TwoBanners = true;
        });
        EXPECT_EQ(ads.texts(ads.calls("main", "loadInterstitial"), "unit"), c.interstitials);
        EXPECT_EQ(ads.texts(ads.calls("main", "createBanner"), "unit"), c.banners);
        EXPECT_EQ(ads.texts(ads.calls("main", "loadRewarded"), "unit"), Lines{c.rewarded});
        // The size is asserted before init[0] is read, and it also shows that the video network is
        // initialised once.
        auto init = ads.calls("video", "initialize");
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0].text("gameId"), "5550001");
        EXPECT_TRUE(ads.video().testMode() == c.testAds);
    }
}

// The answers come from the networks, but what the game does with them must happen on the main
// thread. The test pins both the order of the requests and the thread of the traced events.
TEST(AdCallsInit, TheContinuationLoadsEverythingOnTheMainThreadInTheGamesOrder) {
    AdWorld ads;
    sdktest::ThreadCheckSink threads;
    ads.world.addTraceSink(&threads);
    ads.addAdCalls([](AdCalls& a) { a.TwoBanners = true; });
    ads.frames(1);
    // Taken after the first frame, so lines[0] is the first line written by the initialisation and
    // not by the component's start.
    const auto from = ads.mark();
    game::VelkoAdHandler::initializeSDK(ads.world, true);
    ASSERT_TRUE(ads.settle());
    auto lines = ads.logSince(from);
    // The range below takes begin() + 7, which would run past the end of a shorter log.
    ASSERT_GE(lines.size(), 7u);
    // Seven requests go out before an answer is logged: the rewarded ad, three interstitials, then
    // banner 1, the big banner and banner 2. The big banner's place in the middle matches the
    // createBanner order tested above.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
              (Lines{"Loading the rewarded ad.", "Loading the interstitial ad1.", "Loading the interstitial ad2.",
                     "Loading the interstitial ad3.", "Banner Ad 1 Req", "Big Banner Ad Req", "Banner Ad 2 Req"}));
    // The answers are checked for presence and not for position, so the test doesn't depend on
    // which network answers first.
    for (const char* line : {"Rewarded ad loaded with response : ", "Interstitial ad1 loaded with response : ",
                             "Interstitial ad2 loaded with response : ", "Interstitial ad3 loaded with response : ",
                             "Big Banner Ad Loaded", "VidzoAds OnInitializationComplete", "VidzoAds OnVidzoAdsAdLoaded"})
        EXPECT_GE(ads.count(line), 1) << line;
    // The video network has two placements and each is loaded once at start, the interstitial
    // first.
    EXPECT_EQ(ads.texts(ads.calls("video", "load"), "placement"), (Lines{"Interstitial_Android", "Rewarded_Android"}));
    EXPECT_EQ(ads.world.log().errorCount(), 0);
    EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
    // The sink is declared after the world and so is destroyed before it. Removing it here keeps
    // the world from holding a pointer to a dead sink while it shuts down.
    ads.world.removeTraceSink(&threads);
}

// The slots are tried in order, and a failed one must neither end the search nor send the show to
// the video network.
TEST(AdCallsInterstitial, AFailedSlotOneFallsThroughToSlotTwo) {
    AdWorld ads;
    // The id given to slot 1 is refused by the network, while slots 2 and 3 keep their good ones
    // and load.
    auto& a = ads.ready([](AdCalls& c) { c.interstitialUnitId1 = ""; });
    EXPECT_EQ(ads.count("interstitial ad1 failed to load an ad with error : Invalid ad unit identifier."), 1);
    EXPECT_FALSE(a.interstitial1);
    ASSERT_TRUE(a.interstitial2);
    const auto from = ads.mark();
    a.showInterstitial();
    auto shows = ads.calls("main", "showInterstitial");
    ASSERT_EQ(shows.size(), 1u);
    // The trace holds the ad's number as a 64-bit integer inside a variant, so the id is cast to
    // the same type. It ties the show to slot 2 and not just to some interstitial.
    EXPECT_EQ(std::get<std::int64_t>(shows[0].get("ad")->v), static_cast<std::int64_t>(a.interstitial2->id()));
    // Showing a loaded slot writes nothing, so any line here would mean that a fallback or a
    // reload had started.
    EXPECT_TRUE(ads.logSince(from).empty());
    EXPECT_TRUE(ads.calls("video", "show").empty());
}

// With all three slots empty, the video network's state decides: initialised, it is told to show;
// otherwise it is told to load. In both cases the three slots are requested again and "Bannix not
// Loaded" comes last.
TEST(AdCallsInterstitial, NoSlotReadyFallsBackToTheVideoNetworkAndRequestsAllThreeAgain) {
    struct Case {
        const char* name;
        std::string gameId;  // empty: the video network fails to initialise
        const char* initAnswer;
        // The lines written before showInterstitial() returns. The uninitialised case has one
        // more, and it stands before the reloads, so the choice of fallback is made first.
        Lines lines;
        const char* videoCall;
        const char* videoAnswer;
    } cases[] = {
        {"video initialised", "5550001", "VidzoAds OnInitializationComplete",
         {"Loading the interstitial ad1.", "Loading the interstitial ad2.", "Loading the interstitial ad3.", "Bannix not Loaded"},
         "show", "VidzoAds OnVidzoAdsShowFailure"},
        {"video not initialised", "", "VidzoAds OnInitializationFailed",
         {"No Interstital was Loaded", "Loading the interstitial ad1.", "Loading the interstitial ad2.",
          "Loading the interstitial ad3.", "Bannix not Loaded"},
         "load", "VidzoAds OnVidzoAdsFailedToLoad"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // NoFill leaves the three slots empty after ready(), which is the state under test.
        AdWorld ads(sdktest::defaultConfig(AdFill::NoFill));
        auto& a = ads.ready([&](AdCalls& x) { x.videoNetworkGameId = c.gameId; });
        EXPECT_EQ(ads.count(c.initAnswer), 1);
        // Start-up talks to the video network too, so the calls and answers are counted beforehand
        // and the checks below look for exactly one more.
        const auto videoCallsBefore = ads.calls("video", c.videoCall).size();
        const auto videoAnswersBefore = ads.count(c.videoAnswer);
        const auto from = ads.mark();
        a.showInterstitial();
        // Compared before settle(), so the failures of the new requests are not in the log yet.
        EXPECT_EQ(ads.logSince(from), c.lines);
        auto videoCalls = ads.calls("video", c.videoCall);
        ASSERT_EQ(videoCalls.size(), videoCallsBefore + 1);
        EXPECT_EQ(videoCalls.back().text("placement"), "Interstitial_Android");
        // The video network's refusal arrives as a callback, and it has to be let through before
        // it can be counted.
        ASSERT_TRUE(ads.settle());
        EXPECT_EQ(ads.count(c.videoAnswer), videoAnswersBefore + 1);
    }
}

// The order is part of the behaviour: an interstitial logs its closing and then reloads, whereas
// the rewarded ad below reloads first.
TEST(AdCallsInterstitial, ClosingLogsBeforeTheSlotIsRequestedAgain) {
    AdWorld ads;
    auto& a = ads.ready();
    // Saved now because the reload puts another ad in the slot, and the old id is needed to check
    // what was destroyed.
    const auto shownId = a.interstitial1->id();
    const auto from = ads.mark();
    a.showInterstitial();
    ASSERT_TRUE(ads.settle());  // closes by itself, reloads
    auto lines = ads.logSince(from);
    EXPECT_EQ(lines, (Lines{"Interstitial ad1 full screen content closed.", "Loading the interstitial ad1.",
                            "Interstitial ad1 loaded with response : "}));
    auto destroyed = ads.calls("main", "destroyInterstitial");
    // One destroy for one closed ad, carrying the id of the ad that was shown. The replacement
    // must not be the one destroyed.
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(destroyed[0].get("ad")->v), static_cast<std::int64_t>(shownId));
    ASSERT_TRUE(a.interstitial1);
    // A new id proves that the slot was refilled and does not still hold the spent ad.
    EXPECT_NE(a.interstitial1->id(), shownId);
    EXPECT_TRUE(a.interstitial1->canShowAd());
}

// Payment comes first, then the new request, then the closing line. Code that waits for the
// closing line can therefore count on a reload being under way.
TEST(AdCallsRewarded, ShowingPaysThenClosingRequestsAgainBeforeItLogs) {
    AdWorld ads;
    auto& a = ads.ready();
    ASSERT_TRUE(a.isRewardedAdLoaded);
    int paid = 0, failed = 0;
    const auto from = ads.mark();
    a.ShowRewardedAd([&] { ++paid; }, [&] { ++failed; });
    // These two lines come from the call itself. The reward is paid later, when the network
    // reports it during settle().
    EXPECT_EQ(ads.logSince(from), (Lines{"Adcall Show Rewarded Video Called", "Bannix Can Show Rewarded true"}));
    ASSERT_TRUE(ads.settle());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    // The search starts at the mark because "Loading the rewarded ad." was also logged at
    // start-up, and that earlier line would be found instead.
    const int reward = ads.indexOf("Rewarded Ad Reward Given", from);
    const int loading = ads.indexOf("Loading the rewarded ad.", from);
    const int closed = ads.indexOf("Rewarded ad full screen content closed.", from);
    // indexOf gives -1 for a line that isn't there, and -1 would pass the "less than" check below.
    // The other two need no such guard: an absent loading line fails that check, and an absent
    // closing line can't equal loading + 1.
    ASSERT_GE(reward, 0);
    EXPECT_LT(reward, loading);
    EXPECT_EQ(closed, loading + 1);
    // The flag is up again because the reload was answered within the same settle().
    EXPECT_TRUE(a.isRewardedAdLoaded);
}

// isRewardedAdLoaded and the slot itself can disagree while a reload is open. The three cases
// cover both down, the flag up over an empty slot, and the flag lowered by a failed reload.
TEST(AdCallsRewarded, FallbacksWhenTheMainNetworkHasNoRewardedAd) {
    // What happened to the main network's rewarded ad before the show under test.
    enum Before { NeverLoaded, ReloadInFlight, ReloadFailed };
    struct Case {
        const char* name;
        std::string gameId;
        Before before;
        // Lines of the show call alone; "*" holds the place of a line whose text is not compared.
        Lines lines;
        int paid, failed;
    } cases[] = {
        // The rewarded unit fails and the video network is not initialised: fail at once.
        {"nothing anywhere", "", NeverLoaded,
         {"Adcall Show Rewarded Video Called", "Inside Vidzo Rewarded Show", "Loading the rewarded ad.", "Inside Vidzo Rewarded Failed"},
         0, 1},
        // The flag is still set while the slot is empty: the show fails and nothing is called.
        {"reload in flight", "5550001", ReloadInFlight, {"Adcall Show Rewarded Video Called", "*", "Inside Show Rewarded Exception"}, 0, 0},
        // A loaded ad was shown and the reload failed: the flag is down again, so the video
        // network shows one instead, and it pays.
        {"reload failed", "5550001", ReloadFailed,
         {"Adcall Show Rewarded Video Called", "Inside Vidzo Rewarded Show", "Vidzo Rewarded Show"}, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld ads;
        auto& a = ads.ready([&](AdCalls& x) {
            x.videoNetworkGameId = c.gameId;
            if (c.before == NeverLoaded) x.rewardedUnitId = "";
        });
        // Not settled on purpose: the slot has been emptied and the answer is still on its way,
        // while the flag is left from the first load.
        if (c.before == ReloadInFlight) a.CreateAndLoadRewardedAd();
        if (c.before == ReloadFailed) {
            ASSERT_TRUE(a.isRewardedAdLoaded);
            // The first load used a good id and raised the flag. Changing the id now makes only
            // the reload fail, and that answer lowers the flag.
            a.rewardedUnitId = "";
            a.CreateAndLoadRewardedAd();
            ASSERT_TRUE(ads.settle());
            ASSERT_EQ(ads.count("Rewarded ad failed to load an ad with error : Invalid ad unit identifier."), 1);
        }
        int paid = 0, failed = 0;
        // Set after the preparation, so the reload's own lines don't count as lines of the show.
        const auto from = ads.mark();
        a.ShowRewardedAd([&] { ++paid; }, [&] { ++failed; });
        auto lines = ads.logSince(from);
        // Lengths are compared first because the loop indexes both lists by the same i.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (c.lines[i] != "*") {
                EXPECT_EQ(lines[i], c.lines[i]);
            }
        }
        // The video network pays by a later callback, so the third case would still read 0 without
        // this. It also gives a stray second payment time to appear in the others.
        ASSERT_TRUE(ads.settle());
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(failed, c.failed);
    }
}

// The video network's show of either placement, skipped by the child: it completes, its
// placement is loaded again, and only the rewarded one pays.
TEST(AdCallsVideo, ASkippedShowCompletesReloadsItsPlacementAndOnlyARewardedOnePays) {
    // One row per placement. The line in completed belongs to that placement, and the general
    // completion line must follow it directly.
    struct Case {
        const char* placement;
        bool rewarded;
        Lines showLines;
        const char* completed;
    } cases[] = {
        {"Interstitial_Android", false, {"Showing Vidzo Ad: 5550001"}, "Vidzo Int completed"},
        {"Rewarded_Android", true, {"Adcall Show Rewarded Video Called", "Inside Vidzo Rewarded Show", "Vidzo Rewarded Show"},
         "Vidzo Rew completed"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.placement);
        auto config = sdktest::defaultConfig();
        // Turns off the automatic close, so the ad stays open until closeShownAd() and the moment
        // before the skip can be checked.
        config.autoClose = -1;
        AdWorld ads(config);
        // Makes the main network's rewarded load fail, which sends ShowRewardedAd to the video
        // network.
        auto& a = ads.ready([](AdCalls& x) { x.rewardedUnitId = ""; });
        ASSERT_FALSE(a.isRewardedAdLoaded);
        int paid = 0;
        // Gives the interstitial something it could pay by mistake; without an action here, paid
        // == 0 would prove nothing. In the rewarded case both actions add to the same counter, so
        // 1 also means that just one of them ran.
        a.successAction = [&] { ++paid; };
        const auto from = ads.mark();
        const auto loadsBefore = ads.calls("video", "load").size();
        if (c.rewarded) a.ShowRewardedAd([&] { ++paid; }, [] {});
        else a.showVideoInterstitial();
        EXPECT_EQ(ads.logSince(from), c.showLines);
        ASSERT_TRUE(ads.settle());
        ASSERT_TRUE(ads.video().shownAd());
        // Showing alone must not pay. The ad is on screen here and has not been completed.
        EXPECT_EQ(paid, 0);
        ads.video().closeShownAd();  // the child skips it
        ASSERT_TRUE(ads.settle());
        EXPECT_EQ(ads.callbacks("video", "showComplete").at(0).text("state"), "skipped");
        EXPECT_EQ(paid, c.rewarded ? 1 : 0);
        const int completed = ads.indexOf(c.completed, from);
        ASSERT_GE(completed, 0);
        // Adjacent lines: the placement's own line is written first and the general one right
        // after it.
        EXPECT_EQ(ads.indexOf("VidzoAds OnVidzoAdsShowComplete", from), completed + 1);
        const auto loads = ads.calls("video", "load");
        // One load more than before, for the placement just shown; the other placement still has
        // its ad.
        ASSERT_EQ(loads.size(), loadsBefore + 1);
        EXPECT_EQ(loads.back().text("placement"), c.placement);
    }
}

// A loaded banner normally appears by itself, but the big one must stay out of sight until
// showBigBanner(). Both calls also have to be harmless before it exists.
TEST(AdCallsBanners, TheMediumRectangleWaitsHiddenUntilAskedFor) {
    AdWorld ads;
    auto& a = ads.addAdCalls();
    ads.frames(1);
    a.showBigBanner();  // never loaded: nothing
    a.hideBigBanner();
    EXPECT_TRUE(ads.calls("main", "showBanner").empty());
    EXPECT_TRUE(ads.calls("main", "hideBanner").empty());

    game::VelkoAdHandler::initializeSDK(ads.world, true);
    ASSERT_TRUE(ads.settle());
    ASSERT_TRUE(a.isBigBannerLoaded);
    // The ids of the views on screen in the network's order. A view that is loaded but hidden is
    // left out, which is what the checks below rely on.
    auto units = [&] {
        Lines out;
        for (auto& v : ads.main().visibleViews()) out.push_back(v.unit);
        return out;
    };
    // isBigBannerLoaded is already true here, yet mrec is not among the visible ones. There is no
    // banner-2 because TwoBanners was left unset.
    EXPECT_EQ(units(), Lines{"banner-1"});
    a.showBigBanner();
    EXPECT_EQ(units(), (Lines{"banner-1", "mrec"}));
    EXPECT_EQ(ads.main().visibleViews()[1].anchor, AdAnchor::BottomLeft);
    EXPECT_EQ(ads.main().visibleViews()[1].size, AdSize::MediumRectangle);
    a.hideBigBanner();
    EXPECT_EQ(units(), Lines{"banner-1"});
}

// ShowBanner() makes new views each time, so it must let go of the previous ones, and
// RemoveBanner() must forget what it destroyed. A stale handle would show up in doubleDestroys().
TEST(AdCallsBanners, AReplacedOrRemovedBannerIsDestroyedOnceAndNeverTwice) {
    AdWorld ads;
    auto& a = ads.ready([](AdCalls& x) {
        x.TwoBanners = true;
        // The size and the two different anchors let the checks below tell banner 1 from banner 2
        // and show that the settings reach the network.
        x._bannerType = game::AdSizes::SmartBanner;
        x._bannerPosition1 = AdAnchor::Top;
        x._bannerPosition2 = AdAnchor::BottomRight;
    });
    a.ShowBanner();  // the menu asks again: the old views go
    a.ShowBanner();
    ASSERT_TRUE(ads.settle());
    auto visible = ads.main().visibleViews();
    ASSERT_EQ(visible.size(), 2u);  // one banner 1 and one banner 2, not a stack of them
    EXPECT_EQ(visible[0].anchor, AdAnchor::Top);
    EXPECT_EQ(visible[1].anchor, AdAnchor::BottomRight);
    EXPECT_EQ(visible[0].size, AdSize::SmartBanner);
    a.RemoveBanner();
    // The second removal finds nothing left and must not send another destroy.
    a.RemoveBanner();
    ASSERT_TRUE(ads.settle());
    EXPECT_TRUE(ads.main().visibleViews().empty());
    EXPECT_EQ(ads.main().doubleDestroys(), 0);
    // Six banner views were made (three of each); each destroyed exactly once.
    auto destroyed = ads.texts(ads.calls("main", "destroyBanner"), "error");
    // ready() made the first pair and the two ShowBanner() calls made two more: 3 rounds of 2
    // views give 6, and the big banner is not among them.
    EXPECT_EQ(destroyed.size(), 6u);
    for (auto& e : destroyed) EXPECT_EQ(e, "");
    a.ShowBanner();  // after removal: fresh views, nothing destroyed twice
    ASSERT_TRUE(ads.settle());
    EXPECT_EQ(ads.main().visibleViews().size(), 2u);
    EXPECT_EQ(ads.main().doubleDestroys(), 0);
}

// The same round of calls is run against three kinds of failure. Whatever the networks do, no
// exception may leave AdCalls and no reward may be paid.
TEST(AdCallsFailures, NoFillErrorAndThrowAreLoggedWithTheirTextsAndTheGameGoesOn) {
    struct Case {
        AdFill mode;
        // Lines that must appear at least once; other lines and their order are left open.
        Lines expected;
    } cases[] = {
        {AdFill::NoFill,
         {"interstitial ad1 failed to load an ad with error : No fill.", "interstitial ad2 failed to load an ad with error : No fill.",
          "interstitial ad3 failed to load an ad with error : No fill.", "Rewarded ad failed to load an ad with error : No fill.",
          "VidzoAds OnVidzoAdsFailedToLoad", "Bannix not Loaded"}},
        {AdFill::Error,
         {"interstitial ad1 failed to load an ad with error : Network error.",
          "Rewarded ad failed to load an ad with error : Network error.", "VidzoAds OnVidzoAdsFailedToLoad"}},
        {AdFill::Throw, {"simulated show failure", "Inside Show Rewarded Exception"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(adFillName(c.mode));
        AdWorld ads(sdktest::defaultConfig(c.mode));
        auto& a = ads.ready();
        int paid = 0, failed = 0;
        // The calls follow one another without settling, so they also meet ads and requests that
        // are still unanswered.
        a.showInterstitial();
        a.ShowRewardedAd([&] { ++paid; }, [&] { ++failed; });
        a.showVideoInterstitial();
        a.showBigBanner();
        a.ShowBanner();
        a.hideBigBanner();
        a.RemoveBanner();
        ASSERT_TRUE(ads.settle());
        // More frames after the answers, so that work left for later would still come up before
        // the counts are read.
        ads.frames(120);
        for (auto& line : c.expected) EXPECT_GE(ads.count(line), 1) << line;
        if (c.mode != AdFill::Throw) {
            // Load failures are errors, each written while the game handled a network's answer;
            // the failed rewarded ad falls back to the video network.
            EXPECT_GT(ads.world.log().errorCount(), 0);
            // Equal counts mean that each error was written while an answer was being handled, and
            // none came from the game's own calls.
            EXPECT_EQ(ads.world.log().serviceErrorCount(), ads.world.log().errorCount());
            EXPECT_EQ(ads.count("Inside Vidzo Rewarded Show"), 1);
        } else {
            // A throw out of a show is caught and logged with its text, but not at error level.
            EXPECT_EQ(ads.world.log().errorCount(), 0);
            EXPECT_EQ(ads.count("simulated show failure"), 3);  // interstitial, rewarded, video
        }
        EXPECT_EQ(paid, 0);
        // The trace records a handlerThrew when an exception leaves one of the game's callbacks.
        // None may, in either network.
        EXPECT_TRUE(ads.callbacks("main", "handlerThrew").empty());
        EXPECT_TRUE(ads.callbacks("video", "handlerThrew").empty());
    }
}

// The object lives across scenes, so a scene that brings its own copy would otherwise make two.
// The newcomer goes and the first keeps its state.
TEST(AdCallsLifetime, ASecondAdCallsDestroysItselfAndTheFirstStaysTheInstance) {
    AdWorld ads;
    auto& first = ads.addAdCalls();
    EXPECT_EQ(AdCalls::instance, &first);
    EXPECT_TRUE(first.object().persistent());
    ads.addAdCalls({}, "AdCallsCopy");
    EXPECT_EQ(AdCalls::instance, &first);
    // Checked before a frame has run: the copy can't be found by name even in the frame that
    // created it.
    EXPECT_EQ(ads.world.find("AdCallsCopy"), nullptr);
    ads.frames(1);
    EXPECT_EQ(AdCalls::instance, &first);
    ads.world.destroy(first.object());
    ads.frames(1);
    // The instance pointer is cleared with its object, so later callers see null and not a dead
    // component.
    EXPECT_EQ(AdCalls::instance, nullptr);
}

// The SDKs can't be told to forget a request, so their answers may come after the component has
// gone.
TEST(AdCallsLifetime, CallbacksForAGoneComponentAreDropped) {
    AdWorld ads;
    auto& a = ads.addAdCalls();
    ads.frames(1);
    game::VelkoAdHandler::initializeSDK(ads.world, true);
    // Destroyed between the request and its answer; settle() then delivers the answers to nobody.
    ads.world.destroy(a.object());
    ASSERT_TRUE(ads.settle());
    // Both networks did call back, so the silence checked below comes from the game dropping the
    // answers.
    EXPECT_EQ(ads.callbacks("main", "initComplete").size(), 1u);
    EXPECT_EQ(ads.callbacks("video", "initializationComplete").size(), 1u);
    EXPECT_TRUE(ads.calls("main", "loadInterstitial").empty());  // the continuation found nobody
    EXPECT_EQ(ads.count("VidzoAds OnInitializationComplete"), 0);
}

TEST(AdCallsLifetime, AWorldWithoutTheSdksGetsOneClearErrorAndNoCrash) {
    // This test builds a bare World without AdWorld, so it has to reset the process state itself,
    // here and at the end.
    game::resetProcessState();
    World world;
    auto& a = world.createObject("AdCalls").addComponent<AdCalls>();
    world.frame(1.f / 60);
    // Four different entry points plus two frames, each of which could report the absent SDKs;
    // together they may write the error once.
    a.initializeSDK();
    a.showInterstitial();
    a.ShowBanner();
    a.ShowRewardedAd({}, {});
    world.frame(1.f / 60);
    int errors = 0;
    for (auto& l : world.log().lines()) errors += l.text == "AdCalls: the ad network SDKs are not installed";
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(world.log().serviceErrorCount(), 0) << "a missing SDK is no answer of one";
    game::resetProcessState();
}

}  // namespace

namespace {

// Every load so far, as "network call request" with the request as traced.
std::vector<std::string> loadRequests(AdWorld& ads) {
    std::vector<std::string> out;
    // Walks the whole trace from the start, so it must be called on a world that has done nothing
    // but start up if the loads are to be counted.
    for (auto& e : ads.trace.events) {
        const std::string call = e.text("call");
        // The main network's loads have a name per ad kind, while the video network's is plain
        // "load". The event kind is compared as well, because other events may carry a call field.
        if (e.ev != "ads" || (call != "loadInterstitial" && call != "loadRewarded" && call != "loadBanner" && call != "load"))
            continue;
        // A load traced without a request becomes "none", which matches no expected text and so
        // fails the test instead of being passed over.
        const engine::TraceValue* r = e.get("request");
        out.push_back(e.text("network") + " " + call + " " + (r ? sdktest::describe(*r) : "none"));
    }
    return out;
}

}  // namespace

// The audience settings have to go out with each load of both networks. Loosening either the child
// setting or the personalisation setting makes the world count a fault per load, but the request
// is still sent as the scene says.
TEST(AdCallsAudience, EveryLoadSaysWhatTheSceneSaysOfTheAudienceAndOnlyAChildsRequestIsNoFault) {
    struct Case {
        const char* what;
        std::function<void(AdCalls&)> configure;
        const char* request;
        bool faults;
    } cases[] = {
        {"the game's own settings", [](AdCalls&) {}, "{childDirected=true,nonPersonalized=true,maxContentRating=\"G\",}", false},
        {"a scene that lets ads be personalised", [](AdCalls& a) { a.nonPersonalizedAds = false; },
         "{childDirected=true,nonPersonalized=false,maxContentRating=\"G\",}", true},
        {"a scene for an older audience",
         [](AdCalls& a) {
             a.childDirected = false;
             a.maxAdContentRating = engine::ContentRating::T;
         },
         "{childDirected=false,nonPersonalized=true,maxContentRating=\"T\",}", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdWorld ads;
        // TwoBanners adds banner-2, so that all the kinds of load are covered in each case.
        ads.ready([&](AdCalls& a) {
            a.TwoBanners = true;
            c.configure(a);
        });
        const auto loads = loadRequests(ads);
        // Three interstitials, the rewarded ad, two banners, the medium rectangle, two placements.
        ASSERT_EQ(loads.size(), 9u) << ::testing::PrintToString(loads);
        // A substring search, because each entry begins with the network and the call before its
        // request.
        for (auto& l : loads) EXPECT_NE(l.find(c.request), std::string::npos) << l;
        // One fault for each of the 9 loads, so a load that slipped through with the wrong
        // audience would lower the count.
        EXPECT_EQ(ads.world.faultCount(), c.faults ? 9 : 0);
    }
}
