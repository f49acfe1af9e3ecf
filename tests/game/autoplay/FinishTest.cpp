// The end of the simulated child's play: home from the end screen, it looks at the menu for a
// moment, presses nothing more, and the run (of either program: both drive a Session) ends there.
#include <gtest/gtest.h>

#include "apps/common/Session.h"
#include "engine/core/Trace.h"
#include "tests/support/TraceReader.h"

namespace {

TEST(ChildFinishes, HomeFromTheEndScreenTheChildStopsAtTheMenuAndTheRunEnds) {
    apps::SessionOptions o;
    o.start = "final";
    o.autoplay = true;
    apps::Session session(o);
    engine::TraceRecorder trace;
    testing_support::TraceReader read(trace);
    session.world().addTraceSink(&trace);
    std::string error;
    ASSERT_TRUE(session.begin(error)) << error;
    double menuSince = -1;
    while (!session.over()) {
        session.frame(o.step);
        if (menuSince < 0 && session.world().sceneName() == "menu") menuSince = session.world().time();
    }
    auto& w = session.world();
    EXPECT_TRUE(session.childFinished());
    EXPECT_EQ(w.sceneName(), "menu");
    EXPECT_EQ(session.status(), 0);
    EXPECT_FALSE(w.app().quitRequested());
    // Well before the time is up: it ended because the child had finished.
    EXPECT_LT(w.time(), o.seconds - 60);
    ASSERT_GT(menuSince, 0);
    EXPECT_NEAR(w.time() - menuSince, 2, 0.1);
    EXPECT_EQ(read.timesCalled("clickHome"), 1);
    EXPECT_EQ(read.timesCalled("clickPlay"), 0);
    std::vector<std::string> scenes;
    for (auto& s : read.scenes()) scenes.push_back(s.name);
    // The launch scene comes first and goes before its first frame: the ad component and the
    // music it keeps are there as in a whole game.
    EXPECT_EQ(scenes, (std::vector<std::string>{"boot", "final", "loading", "menu"}));
    const auto logs = read.logSince(0);
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "autoplay: the child has come home from the end screen and plays no more");
    w.removeTraceSink(&trace);
}

}  // namespace
