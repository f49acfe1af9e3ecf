/*
 * Drives the analytics SDK in a test world and reads back what reaches the "analytics" trace.
 * Events are compared whole and in order, and one sent from another thread must wait for the next
 * frame before it is written. Two further tests cover the set-up shared by the SDKs: installing
 * them a second time and turning command-line words into fill modes.
 */
#include <gtest/gtest.h>

#include "tests/engine/sdk/SdkTestWorld.h"

namespace {

using namespace engine;

TEST(AnalyticsSdk, EveryKindOfEventIsTracedWithItsFields) {
    sdktest::SdkWorld sdk;
    auto& a = sdk.analytics();
    a.designEvent("early:1");  // before initialisation: marked, not lost
    a.initialize();
    a.progressionEvent(ProgressionStatus::Start, "MainMEnu");
    a.progressionEvent(ProgressionStatus::Complete, "Level1");
    a.designEvent("GameStart:MainMEnu:1");
    a.adEvent(AdAction::RewardReceived, AdType::RewardedVideo, "Scene3", "7");
    a.endSession();
    // Each event becomes one text, so field names, values, field order and event order are all
    // compared. "Scene3" and "7" must come out as network and placement, and beforeInit appears
    // only on the event sent before initialize().
    std::vector<std::string> got;
    for (auto* e : sdk.trace.of("analytics")) got.push_back(sdktest::describe(e->fields));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "{kind=\"design\",id=\"early:1\",beforeInit=true,}",
                       "{kind=\"init\",}",
                       "{kind=\"progression\",status=\"start\",stage=\"MainMEnu\",}",
                       "{kind=\"progression\",status=\"complete\",stage=\"Level1\",}",
                       "{kind=\"design\",id=\"GameStart:MainMEnu:1\",}",
                       "{kind=\"ad\",action=\"rewardReceived\",adType=\"rewardedVideo\",network=\"Scene3\",placement=\"7\",}",
                       "{kind=\"gameOver\",}",
                   }));
    EXPECT_EQ(a.initializeCount(), 1);
}

TEST(AnalyticsSdk, EventsFromAnotherThreadReachTheTraceOnTheMainThreadAtTheNextFrame) {
    sdktest::SdkWorld sdk;
    sdktest::ThreadCheckSink threads;
    sdk.world.addTraceSink(&threads);
    std::thread other([&] { sdk.analytics().designEvent("from:elsewhere:1"); });
    // Joined before the trace is checked, so the event has certainly been sent: an empty trace
    // then means that it waits for a frame, not that the thread was late.
    other.join();
    EXPECT_TRUE(sdk.trace.of("analytics").empty());
    sdk.frames(1);
    // Needed before allOn(), which would also be true of an empty record.
    ASSERT_EQ(sdk.trace.of("analytics").size(), 1u);
    EXPECT_TRUE(threads.allOn(std::this_thread::get_id()));
    sdk.world.removeTraceSink(&threads);
}

TEST(Sdks, InstallingTwiceIsAnErrorAndKeepsTheFirstOnes) {
    sdktest::SdkWorld sdk;
    // The address tells the first network from a replacement, which would otherwise look the same.
    auto* first = &sdk.main();
    installSdks(sdk.world, sdktest::defaultConfig());
    EXPECT_EQ(&sdk.main(), first);
    EXPECT_TRUE(sdk.world.log().contains("the SDKs are already installed in this world"));
}

TEST(Sdks, AdFillModesParseFromTheCommandLineWords) {
    EXPECT_EQ(parseAdFill("fill"), AdFill::Fill);
    EXPECT_EQ(parseAdFill("nofill"), AdFill::NoFill);
    EXPECT_EQ(parseAdFill("error"), AdFill::Error);
    EXPECT_EQ(parseAdFill("throw"), AdFill::Throw);
    // Words are matched with their case, and an unknown or empty word gives a result that tests
    // false rather than a default mode.
    EXPECT_FALSE(parseAdFill("Fill"));
    EXPECT_FALSE(parseAdFill(""));
}

}  // namespace
