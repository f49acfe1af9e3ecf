/*
 * Checks what Analytics sends by turning each traced analytics event into text and comparing whole
 * events, field order included. The fixture starts the SDK and empties the trace, so a test sees
 * just the events of its own calls. Two tests stand apart from it: one for how numbers are written
 * into event ids, one for a world with no SDK.
 */
#include <gtest/gtest.h>

#include "game/monetisation/Analytics.h"
#include "tests/engine/sdk/SdkTestWorld.h"

namespace {

using game::Analytics;
using Lines = std::vector<std::string>;

// One string per event in the order sent, which lets a test compare the number, order and content
// of events at once.
Lines events(const sdktest::SdkWorld& sdk) {
    Lines out;
    for (auto* e : sdk.trace.of("analytics")) out.push_back(sdktest::describe(e->fields));
    return out;
}

struct AnalyticsTest : ::testing::Test {
    sdktest::SdkWorld sdk;
    void SetUp() override {
        Analytics::initialize(sdk.world, true);
        // Drops whatever the initialisation itself traced; otherwise the exact comparisons would
        // count it.
        sdk.trace.clear();
    }
};

TEST_F(AnalyticsTest, PlaySendsOneProgressionStartAndOneDesignEventEachTime) {
    Analytics::Log_GameStart(sdk.world, "MainMEnu");
    const Lines once{"{kind=\"progression\",status=\"start\",stage=\"MainMEnu\",}", "{kind=\"design\",id=\"GameStart:MainMEnu:1\",}"};
    EXPECT_EQ(events(sdk), once);
    Analytics::Log_GameStart(sdk.world, "MainMEnu");
    // The trace is not cleared between the calls: 2 events each make 4. A repeated start of the
    // same stage is sent again and not merged.
    EXPECT_EQ(events(sdk).size(), 4u);
}

TEST_F(AnalyticsTest, TheOtherOperationsSendTheirEvents) {
    struct Case {
        // Taking the world as an argument lets the rows sit in a table that knows nothing of the
        // fixture.
        std::function<void(engine::World&)> call;
        Lines expected;
    } cases[] = {
        {[](engine::World& w) { Analytics::Log_Game_Play(w, "Level3"); }, {"{kind=\"design\",id=\"GameProgress:Level3:1\",}"}},
        {[](engine::World& w) { Analytics::Log_Game_Complete(w, "S"); },
         {"{kind=\"progression\",status=\"complete\",stage=\"S\",}", "{kind=\"design\",id=\"GameComplete:S:1\",}"}},
        {[](engine::World& w) { Analytics::LogEvent(w, "Cat", "Name", 2.5f); }, {"{kind=\"design\",id=\"Cat:Name:2.5\",}"}},
        {[](engine::World& w) { Analytics::LogAdRevenue(w, "Banner", "Main"); }, {"{kind=\"design\",id=\"AdsShown:Banner:Main:1\",}"}},
        {[](engine::World& w) { Analytics::rewardedVideoFailed(w, "Scene4", 12); },
         {"{kind=\"ad\",action=\"failedShow\",adType=\"rewardedVideo\",network=\"Scene4\",placement=\"12\",}"}},
        {[](engine::World& w) { Analytics::rewardGivenToUser(w, "Scene5", -3); },
         {"{kind=\"ad\",action=\"rewardReceived\",adType=\"rewardedVideo\",network=\"Scene5\",placement=\"-3\",}"}},
        {[](engine::World& w) { Analytics::GameOver(w); }, {"{kind=\"gameOver\",}"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected.back());
        // Each row starts from an empty trace, so its expected list is complete.
        sdk.trace.clear();
        c.call(sdk.world);
        EXPECT_EQ(events(sdk), c.expected);
    }
}

TEST(AnalyticsText, FloatsAreWrittenInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1.f, "1"},         {2.5f, "2.5"},   {0.1f, "0.1"},           {-3.f, "-3"},       {100.f, "100"},
        {1234.5f, "1234.5"}, {0.f, "0"},     {-0.f, "0"},             {16777216.f, "16777216"},
        {1.f / 3, "0.33333334"}, {0.30000001f, "0.3"}, {9.99999f, "9.99999"}, {0.00025f, "0.00025"},
        {1e20f, "1e+20"},
    };
    for (auto& c : cases) EXPECT_EQ(game::shortestText(c.value), c.text) << c.value;
}

TEST(AnalyticsText, WithoutTheSdkEachCallSaysSo) {
    // A bare world, so the call has nowhere to send its event and must log that instead of
    // failing.
    engine::World world;
    Analytics::Log_Game_Play(world, "x");
    EXPECT_TRUE(world.log().contains("Analytics: the analytics SDK is not installed"));
}

}  // namespace
