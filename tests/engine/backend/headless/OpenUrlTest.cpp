// The game's request to open a web address: checked before anything is traced or handed to the
// platform, and the answer says whether the address was opened.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace {

// Sends addresses through the world's app and watches three places at once: the log for the
// refusal line, the trace for "open" events, and the recording platform for what was handed over.
// A refused address shows up in the log alone, while an allowed one is traced first and then
// offered to the platform, whose answer comes back to the caller. The platform and the trace are
// destroyed before the world, so TearDown detaches both while they still exist.
struct OpenUrl : ::testing::Test {
    engine::World world;
    engine::RecordingPlatform platform{world.log()};
    engine::TraceRecorder trace;
    void SetUp() override {
        world.addTraceSink(&trace);
        world.app().setPlatform(&platform);
    }
    void TearDown() override {
        world.app().setPlatform(nullptr);
        world.removeTraceSink(&trace);
    }
    std::size_t opensTraced() const { return trace.of("open").size(); }
};

TEST_F(OpenUrl, ARefusedAddressIsAWarningAndNeitherTracedNorHandedOver) {
    struct Case {
        std::string url;
        std::string line;
    };
    const Case cases[] = {
        {"market://details?id=x", "refused to open \"market://details?id=x\": only http and https addresses are opened"},
        {"https://example.com/\n--help",
         "refused to open \"https://example.com/\\x0a--help\": the address holds a space, a control character or a "
         "non-ASCII byte"},
        {"-v", "refused to open \"-v\": only http and https addresses are opened"},
        {"", "refused to open \"\": the address is empty"},
        {"https://x@play.google.com/", "refused to open \"https://x@play.google.com/\": the address holds user information before its host"},
        {"https://play.google.com@evil.example/store",
         "refused to open \"https://play.google.com@evil.example/store\": the address holds user information before its host"},
        // A megabyte of link gives one line of a few hundred bytes.
        {"https://example.com/" + std::string(1 << 20, 'a'),
         "refused to open \"https://example.com/" + std::string(200 - 20, 'a') + "...\": the address is too long"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the single line expected below belongs to this address.
        world.log().clear();
        EXPECT_FALSE(world.app().openUrl(c.url)) << c.url;
        ASSERT_EQ(world.log().lines().size(), 1u) << c.line;
        EXPECT_EQ(world.log().lines()[0].text, c.line);
    }
    EXPECT_EQ(opensTraced(), 0u);
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(OpenUrl, AnAllowedAddressIsTracedThenOpenedAndTheAnswerIsThePlatforms) {
    EXPECT_TRUE(world.app().openUrl("https://example.com/store"));
    ASSERT_EQ(opensTraced(), 1u);
    EXPECT_EQ(trace.of("open")[0]->text("url"), "https://example.com/store");
    EXPECT_EQ(platform.opened, (std::vector<std::string>{"https://example.com/store"}));

    platform.refuseUrls = true;  // a desktop without an opener
    EXPECT_FALSE(world.app().openUrl("https://example.com/other"));
    EXPECT_TRUE(world.log().contains("cannot open \"https://example.com/other\": there is nothing to open it with"));

    world.app().setPlatform(nullptr);  // nothing to open it with at all
    EXPECT_FALSE(world.app().openUrl("https://example.com/third"));
    // All three calls count, the two that failed included, because the trace is written before the
    // platform is asked and even when there is none.
    EXPECT_EQ(opensTraced(), 3u);
}

}  // namespace
