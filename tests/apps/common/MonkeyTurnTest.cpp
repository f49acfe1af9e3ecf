// The monkey in turns with the simulated child: it plays the first seconds of every scene and the
// child the rest, so a run gets past level 4 (which the monkey alone seldom leaves) and the monkey
// meets the later levels in play.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "apps/common/Session.h"

namespace {

struct Scenes : engine::TraceSink {
    std::set<std::string> seen;
    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev == "scene") seen.insert(e.text("name"));
    }
};

std::set<std::string> scenesOf(double turn) {
    apps::SessionOptions o;
    o.autoplay = true;
    o.monkey = 1003;
    o.seed = 1003;
    o.monkeyTurn = turn;
    o.ads = "nofill";
    o.seconds = 1500;
    apps::Session s(o);
    Scenes scenes;
    s.world().addTraceSink(&scenes);
    std::string error;
    EXPECT_TRUE(s.begin(error)) << error;
    while (!s.over()) s.frame(o.step);
    s.world().removeTraceSink(&scenes);
    EXPECT_GT(s.monkeyEvents(), 0);
    return scenes.seen;
}

TEST(MonkeyTurn, InTurnsTheRunReachesTheLaterLevelsInPlay) {
    const std::set<std::string> seen = scenesOf(20);
    for (const char* level : {"level4", "level5", "level6", "final"}) EXPECT_TRUE(seen.count(level)) << level;
}

TEST(MonkeyTurn, BothAtOnceTheMonkeyKeepsTheChildInLevelFour) {
    const std::set<std::string> seen = scenesOf(0);
    EXPECT_TRUE(seen.count("level4"));
    EXPECT_FALSE(seen.count("level5"));
}

}  // namespace
