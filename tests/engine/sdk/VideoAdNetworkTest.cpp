/*
 * Drives the simulated video ad network of an SdkWorld through initialising, loading, showing,
 * clicking and closing, and checks the callbacks that come back. A Listener turns each callback
 * into one line of text, so a whole exchange is compared as a list. Answers arrive after the
 * request returns, so a test calls settle before it reads them. The network expects initialise,
 * then load, then show; several cases leave a step out to see which failure is reported.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/sdk/SdkTestWorld.h"

namespace {

using namespace engine;
using sdktest::SdkWorld;

// Writes down every callback it gets, with the thread it came on.
struct Listener : VideoInitListener, VideoLoadListener, VideoShowListener {
    // Guards the list, since callbacks arrive on another thread than the one that reads it;
    // mutable so that the const events can lock it.
    mutable std::mutex m;
    std::vector<std::string> seen;
    // Goes false at the first callback on the main thread and never back. It also stays true when
    // no callback came at all, so it means something only next to a check of the events.
    bool offMainThread = true;
    // Taken at construction, so the listener has to be created on the main thread.
    std::thread::id mainId = std::this_thread::get_id();
    void note(std::string s) {
        std::lock_guard<std::mutex> l(m);
        seen.push_back(std::move(s));
        if (std::this_thread::get_id() == mainId) offMainThread = false;
    }
    // Hands out a copy made under the lock, so the caller can compare it while more callbacks come
    // in.
    std::vector<std::string> events() const {
        std::lock_guard<std::mutex> l(m);
        return seen;
    }
    void onInitializationComplete() override { note("initComplete"); }
    // The message is dropped; the tests compare the error's name alone.
    void onInitializationFailed(VideoInitError e, const std::string&) override {
        note(std::string("initFailed ") + videoInitErrorName(e));
    }
    void onAdLoaded(const std::string& p) override { note("loaded " + p); }
    void onAdFailedToLoad(const std::string& p, VideoLoadError e, const std::string&) override {
        note("loadFailed " + p + " " + videoLoadErrorName(e));
    }
    void onShowFailure(const std::string& p, VideoShowError e, const std::string&) override {
        note("showFailure " + p + " " + videoShowErrorName(e));
    }
    void onShowStart(const std::string& p) override { note("start " + p); }
    void onShowClick(const std::string& p) override { note("click " + p); }
    void onShowComplete(const std::string& p, VideoShowCompletion c) override {
        note("complete " + p + " " + videoShowCompletionName(c));
    }
};

struct VideoNetworkTest : ::testing::Test {
    // Fresh for each test, but shared by all the worlds that one test starts.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    // A failed ASSERT in here leaves only this helper: the calling test is marked as failed but
    // runs on.
    void start(SdkWorld& sdk, const std::string& gameId = "1234567") {
        sdk.video().initialize(gameId, true, listener);
        ASSERT_TRUE(sdk.settle());
    }
};

TEST_F(VideoNetworkTest, MetaDataIsKeptAndTracedWithItsEntries) {
    SdkWorld sdk;
    VideoMetaData gdpr("gdpr");
    gdpr.set("consent", true);
    // Set without initialising first: the network keeps meta data from the beginning.
    sdk.video().setMetaData(gdpr);
    auto kept = sdk.video().metaData();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].category(), "gdpr");
    ASSERT_TRUE(kept[0].get("consent"));
    // std::get throws when the value is not a bool, so this checks the stored type as well.
    EXPECT_EQ(std::get<bool>(*kept[0].get("consent")), true);
    auto traced = sdk.calls("video", "setMetaData");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(sdktest::describe(traced[0].fields),
              "{network=\"video\",call=\"setMetaData\",category=\"gdpr\",entries={consent=true,},}");
}

TEST_F(VideoNetworkTest, InitialisationCompletesWithAGameIdentifierAndFailsWithout) {
    SdkWorld ok;
    start(ok);
    EXPECT_TRUE(ok.video().isInitialized());
    EXPECT_TRUE(ok.video().testMode());
    // Both worlds report to the same listener, so the list below holds the success of the first
    // and then the failure of the second.
    SdkWorld bad;
    start(bad, "");
    EXPECT_FALSE(bad.video().isInitialized());
    EXPECT_EQ(listener->events(), (std::vector<std::string>{"initComplete", "initFailed invalidArgument"}));
    EXPECT_TRUE(listener->offMainThread);
}

TEST_F(VideoNetworkTest, LoadsAnswerAsTheModeSaysAndFailBeforeInitialisation) {
    // Each row is a world of its own. Throw is expected to load like Fill, because that mode makes
    // show fail, not load.
    struct Case {
        AdFill mode;
        bool initialise;
        const char* expected;
        bool online = true;
    } cases[] = {
        {AdFill::Fill, true, "loaded P"},
        {AdFill::Throw, true, "loaded P"},
        {AdFill::NoFill, true, "loadFailed P noFill"},
        {AdFill::Error, true, "loadFailed P internalError"},
        {AdFill::Fill, false, "loadFailed P notInitialized"},
        // Offline nothing reaches the network, whatever it would have answered.
        {AdFill::Fill, true, "loadFailed P internalError", false},
        {AdFill::Throw, true, "loadFailed P internalError", false},
        {AdFill::NoFill, true, "loadFailed P internalError", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(adFillName(c.mode)) + (c.initialise ? "" : " before init") + (c.online ? "" : " offline"));
        auto l = std::make_shared<Listener>();
        SdkWorld sdk(sdktest::defaultConfig(c.mode));
        // No listener for the initialisation, so the list holds the answer to the load and nothing
        // else.
        if (c.initialise) sdk.video().initialize("g", false, nullptr);
        ASSERT_TRUE(sdk.settle());
        // Cut off only after the initialisation has settled; the failure then belongs to the load
        // alone.
        if (!c.online) sdk.world.app().setReachability(engine::Reachability::None);
        sdk.video().load("P", sdktest::childRequest(), l);
        ASSERT_TRUE(sdk.settle());
        EXPECT_EQ(l->events(), (std::vector<std::string>{c.expected}));
    }
}

TEST_F(VideoNetworkTest, AShowStartsAndCompletesOrIsSkippedOrClicked) {
    auto config = sdktest::defaultConfig();
    // A negative time keeps the ad open until the test closes it; otherwise settle would run on to
    // its completion and there would be no shown ad to click.
    config.autoClose = -1;
    SdkWorld sdk(config);
    start(sdk);
    sdk.video().load("Rewarded_Android", sdktest::childRequest(), listener);
    // Loaded but never shown. It is still ready when the second show of the other placement fails,
    // so readiness is kept per placement.
    sdk.video().load("Interstitial_Android", sdktest::childRequest(), listener);
    ASSERT_TRUE(sdk.settle());
    sdk.video().show("Rewarded_Android", listener);
    ASSERT_TRUE(sdk.settle());
    ASSERT_TRUE(sdk.video().shownAd());
    EXPECT_EQ(sdk.video().shownAd()->unit, "Rewarded_Android");
    sdk.video().clickShownAd();
    ASSERT_TRUE(sdk.settle());
    // Closing by hand before the ad has ended is reported as skipped, not completed.
    sdk.video().closeShownAd();
    ASSERT_TRUE(sdk.settle());
    EXPECT_FALSE(sdk.video().shownAd());
    // A placement shows once per load.
    sdk.video().show("Rewarded_Android", listener);
    ASSERT_TRUE(sdk.settle());
    EXPECT_EQ(listener->events(), (std::vector<std::string>{"initComplete", "loaded Rewarded_Android",
                                                            "loaded Interstitial_Android", "start Rewarded_Android",
                                                            "click Rewarded_Android", "complete Rewarded_Android skipped",
                                                            "showFailure Rewarded_Android notReady"}));
}

TEST_F(VideoNetworkTest, AShowCompletesByItselfAfterTheAutoCloseTime) {
    // The default configuration closes the ad by itself, so the second settle carries the show
    // through to its end.
    SdkWorld sdk;
    start(sdk);
    sdk.video().load("Interstitial_Android", sdktest::childRequest(), listener);
    ASSERT_TRUE(sdk.settle());
    sdk.video().show("Interstitial_Android", listener);
    ASSERT_TRUE(sdk.settle());
    auto events = listener->events();
    EXPECT_EQ(events.back(), "complete Interstitial_Android completed");
}

TEST_F(VideoNetworkTest, ShowFailsBeforeInitialisationAndThrowsInThrowMode) {
    SdkWorld early;
    early.video().show("P", listener);
    ASSERT_TRUE(early.settle());
    EXPECT_EQ(listener->events(), (std::vector<std::string>{"showFailure P notInitialized"}));

    // Not initialised either, yet show throws instead of answering notInitialized: the throw mode
    // takes precedence and reaches the caller directly, not through the listener.
    SdkWorld throwing(sdktest::defaultConfig(AdFill::Throw));
    try {
        throwing.video().show("P", listener);
        FAIL() << "show did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "simulated show failure");
    }
    // The call is traced although it threw, with the exception's text as its error.
    EXPECT_EQ(throwing.calls("video", "show").at(0).text("error"), "simulated show failure");
}

}  // namespace
