// The web page's query string as run options: the same table as the command line.
#include <gtest/gtest.h>

#include "apps/common/FrameClock.h"
#include "apps/common/FramePacer.h"
#include "apps/common/QueryString.h"

namespace {

TEST(QueryString, PairsAreDecodedAndAKeyAloneIsASwitch) {
    const auto pairs = apps::parseQuery("start=level%32&autoplay&setting=a%3D5&x=a+b&&=lost&bad=%4&worse=%zz1");
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_EQ(pairs[0].value, "level2");
    EXPECT_EQ(pairs[1].key, "autoplay");
    EXPECT_FALSE(pairs[1].hasValue);
    EXPECT_EQ(pairs[2].value, "a=5");
    EXPECT_EQ(pairs[3].value, "a b");
    EXPECT_EQ(pairs[4].value, "%4");
    EXPECT_EQ(pairs[5].value, "%zz1");
}

TEST(QueryString, SetsTheRunOptionsItNamesAndSaysWhatWasWrong) {
    apps::SessionOptions o;
    const auto errors = apps::applyQuery(o, "start=level3&autoplay&ads=nofill&seed=12&setting=removeAds%3D1&page=big&ads=loud");
    EXPECT_EQ(o.start, "level3");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.ads, "nofill");  // the bad second value left it as it was
    EXPECT_EQ(o.seed, 12u);
    EXPECT_EQ(o.settings.at("removeAds"), 1);
    ASSERT_EQ(errors.size(), 1u);  // "page" is the page's own: no error
    EXPECT_EQ(errors[0], "?ads: expected fill, nofill, error or throw, not \"loud\"");
}

TEST(FrameClock, TheFirstFrameTakesTheFixedStepThenRealTimeAtMostATenth) {
    apps::FrameClock clock(1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.step(100.0), 1.0 / 60);
    EXPECT_NEAR(clock.step(100.02), 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(clock.step(103.0), apps::FrameClock::kMaxStep);  // the page was hidden for three seconds
    EXPECT_DOUBLE_EQ(clock.step(102.0), 0);                           // a clock that went back gives no step
}

TEST(FramePacer, KeepsABeatThatALateFrameDoesNotShiftAndAStallStartsAgain) {
    apps::FramePacer pacer(60);
    const double beat = 1.0 / 60;
    EXPECT_NEAR(pacer.next(10.0), 10.0 + beat, 1e-12);               // the first frame starts the beat
    EXPECT_NEAR(pacer.next(10.0 + beat), 10.0 + 2 * beat, 1e-12);    // a frame that takes no time waits a beat
    EXPECT_NEAR(pacer.next(10.0 + 2.5 * beat), 10.0 + 3 * beat, 1e-12);  // half a beat late: still on the beat
    EXPECT_NEAR(pacer.next(11.0), 11.0 + beat, 1e-12);               // a stall of a second: a new beat from then
}

}  // namespace
