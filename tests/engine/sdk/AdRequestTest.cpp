// Every load on either network is traced with what its request says about the audience, and a
// load whose request is not child-directed is a fault of the world (the game is for children),
// also when it is made on a network's own thread; the load itself still goes ahead.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/sdk/SdkTestWorld.h"

namespace {

using namespace engine;
using sdktest::SdkWorld;

// One way of making a load. network and call are the texts looked up in the trace, so they must
// match what the SDK writes there: a misspelt one finds no event and fails the count of one. what
// only labels a failure.
struct Load {
    const char* what;
    const char* network;
    const char* call;
    std::function<void(SdkWorld&, const AdRequest&)> load;
};

// The callbacks are null because only the trace and the fault matter here. The banner row reaches
// its load through a new view, but the lookup filters by call name, so the createBanner event does
// not count as a load.
const Load kLoads[] = {
    {"interstitial", "main", "loadInterstitial",
     [](SdkWorld& s, const AdRequest& r) { s.main().loadInterstitial("unit-i", r, nullptr); }},
    {"rewarded", "main", "loadRewarded", [](SdkWorld& s, const AdRequest& r) { s.main().loadRewarded("unit-r", r, nullptr); }},
    {"banner", "main", "loadBanner",
     [](SdkWorld& s, const AdRequest& r) { s.main().createBanner("unit-b", AdSize::Banner, AdAnchor::Bottom).load(r); }},
    {"video placement", "video", "load", [](SdkWorld& s, const AdRequest& r) { s.video().load("Interstitial_Android", r, nullptr); }},
};

AdRequest with(bool child, bool nonPersonalized, ContentRating rating) {
    AdRequest r;
    r.childDirected = child;
    r.nonPersonalized = nonPersonalized;
    r.maxContentRating = rating;
    return r;
}

// An event without a request field gives "none", which fails the comparison readably instead of
// dereferencing null.
std::string requestOf(const TraceEvent& e) {
    const TraceValue* v = e.get("request");
    return v ? sdktest::describe(*v) : "none";
}

TEST(AdRequests, EveryLoadIsTracedWithItsAudienceAndOnlyAChildDirectedOneIsNoFault) {
    struct Request {
        const char* what;
        AdRequest request;
        const char* traced;
        bool fault;
    };
    // The last three rows each change one field of the child's request (true, true, G), so each
    // departure alone must be enough for a fault: PG with both flags still true is one.
    const Request requests[] = {
        {"for a child", sdktest::childRequest(), "{childDirected=true,nonPersonalized=true,maxContentRating=\"G\",}", false},
        {"empty", AdRequest{}, "{childDirected=false,nonPersonalized=false,maxContentRating=\"unspecified\",}", true},
        {"personalised", with(true, false, ContentRating::G),
         "{childDirected=true,nonPersonalized=false,maxContentRating=\"G\",}", true},
        {"rated above G", with(true, true, ContentRating::PG),
         "{childDirected=true,nonPersonalized=true,maxContentRating=\"PG\",}", true},
        {"not for a child", with(false, true, ContentRating::G),
         "{childDirected=false,nonPersonalized=true,maxContentRating=\"G\",}", true},
    };
    for (const Load& l : kLoads)
        for (const Request& r : requests) {
            SCOPED_TRACE(std::string(l.what) + ", " + r.what);
            // A new world for each pair keeps the counts exact: 4 loads by 5 requests make 20
            // worlds, each with one load and at most one fault. No network is initialised, so the
            // trace and the fault do not depend on that.
            SdkWorld sdk;
            l.load(sdk, r.request);
            const auto traced = sdk.calls(l.network, l.call);
            ASSERT_EQ(traced.size(), 1u);
            EXPECT_EQ(requestOf(traced[0]), r.traced);
            // No frame has run yet, so a load made on the main thread must be judged inside the
            // call itself.
            ASSERT_EQ(sdk.world.faultCount(), r.fault ? 1 : 0);
            if (r.fault) {
                const std::string& line = sdk.world.log().lines().back().text;
                // rfind from position 0 can match only at the start, so this checks a prefix, such
                // as "main ad network: loadInterstitial of ".
                EXPECT_EQ(line.rfind(std::string(l.network) + " ad network: " + l.call + " of ", 0), 0u) << line;
                EXPECT_NE(line.find("is not a child-directed request"), std::string::npos) << line;
            }
            // The load goes ahead and is answered, as a real network's would be.
            EXPECT_TRUE(sdk.settle());
            // Counted again after the answer, so that a fault raised while answering would show as
            // 2 instead of 1, or 1 instead of 0.
            EXPECT_EQ(sdk.world.faultCount(), r.fault ? 1 : 0);
        }
}

TEST(AdRequests, AGameNotForChildrenMaySwitchTheCheckOff) {
    SdkConfig config = sdktest::defaultConfig();
    // The empty request is a fault in the test above; with the check off it must give none and
    // still be traced.
    config.childDirectedOnly = false;
    for (const Load& l : kLoads) {
        SCOPED_TRACE(l.what);
        SdkWorld sdk(config);
        l.load(sdk, AdRequest{});
        EXPECT_EQ(sdk.calls(l.network, l.call).size(), 1u);
        EXPECT_EQ(sdk.world.faultCount(), 0);
    }
}

TEST(AdRequests, ALoadMadeOnTheNetworksThreadIsReportedOnTheMainThread) {
    if (sdktest::freeMode()) GTEST_SKIP() << "counts faults at fixed frames";
    SdkWorld sdk;
    sdktest::ThreadCheckSink threads;
    sdk.world.addTraceSink(&threads);
    auto& main = sdk.main();
    // The completion runs on the network's thread; the load it makes has no audience.
    main.initialize([&main](const InitStatus&) { main.loadInterstitial("unit-i", AdRequest{}, nullptr); });
    ASSERT_TRUE(sdk.settle());
    EXPECT_EQ(sdk.world.faultCount(), 1);
    EXPECT_EQ(sdk.calls("main", "loadInterstitial").size(), 1u);
    // allOn() is also true when nothing was recorded; the load counted above shows that there were
    // events to check.
    EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
    // threads is declared after sdk and dies before it, so the world must let go of the sink
    // first.
    sdk.world.removeTraceSink(&threads);
}

}  // namespace
