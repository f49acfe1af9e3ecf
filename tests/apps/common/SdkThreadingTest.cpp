// The SDK stand-ins without threads (as the web build runs them: their jobs on the main thread at
// the frame start) give the game the same run as with threads of their own: the simulated child's
// whole play, in every ad mode, traces the same bytes both ways.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/common/Session.h"
#include "apps/common/TraceWriter.h"

namespace {

std::string playedTrace(const std::string& ads, engine::SdkThreading threading) {
    apps::SessionOptions o;
    o.autoplay = true;
    o.ads = ads;
    o.seconds = 90;
    o.assetsDir = LP_ASSETS_DIR;
    o.sdkThreading = threading;
    std::ostringstream out;
    apps::TraceWriter writer(out);
    apps::Session session(o);
    session.world().addTraceSink(&writer);
    std::string error;
    EXPECT_TRUE(session.begin(error)) << error;
    while (!session.over()) session.frame(o.step);
    session.world().removeTraceSink(&writer);
    return out.str();
}

TEST(SdkThreading, TheGameTracesTheSameWithAndWithoutSdkThreadsInEveryAdMode) {
    for (const char* ads : {"fill", "nofill", "error", "throw"}) {
        const std::string threaded = playedTrace(ads, engine::SdkThreading::OwnThread);
        const std::string frameStart = playedTrace(ads, engine::SdkThreading::FrameStart);
        ASSERT_NE(threaded.find("\"ev\":\"ads\""), std::string::npos) << ads;
        EXPECT_EQ(threaded, frameStart) << "--ads " << ads;
    }
}

}  // namespace
