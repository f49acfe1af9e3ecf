// The monkey in turns with the simulated child: it plays the first seconds of every scene and the
// child the rest, so a run gets past level 4 (which the monkey alone seldom leaves) and the monkey
// meets the later levels in play.
#include <gtest/gtest.h>

#include <cstdint>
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

struct Played {
    std::set<std::string> seen;
    std::int64_t monkeyEvents = 0;
};

// A seed whose monkey does not find the quit prompt's Yes on the menu in its first turn.
Played play(double turn, double seconds) {
    apps::SessionOptions o;
    o.autoplay = true;
    o.monkey = 1005;
    o.seed = 1005;
    o.monkeyTurn = turn;
    o.ads = "nofill";
    o.seconds = seconds;
    apps::Session s(o);
    Scenes scenes;
    s.world().addTraceSink(&scenes);
    std::string error;
    EXPECT_TRUE(s.begin(error)) << error;
    while (!s.over()) s.frame(o.step);
    s.world().removeTraceSink(&scenes);
    EXPECT_GT(s.monkeyEvents(), 0);
    return {scenes.seen, static_cast<std::int64_t>(s.monkeyEvents())};
}

TEST(MonkeyTurn, InTurnsTheRunReachesTheLaterLevelsInPlay) {
    const std::set<std::string> seen = play(20, 1500).seen;
    for (const char* level : {"level4", "level5", "level6", "final"}) EXPECT_TRUE(seen.count(level)) << level;
}

// Without turns the monkey taps all along, beside the child; in turns only in each scene's first
// seconds, so the same stretch of game has far fewer of its events and gets further.
TEST(MonkeyTurn, BothAtOnceTheMonkeyTapsAllAlongAndTheRunGetsLessFar) {
    const Played together = play(0, 300), inTurns = play(20, 300);
    EXPECT_GT(together.monkeyEvents, 2 * inTurns.monkeyEvents);
    EXPECT_TRUE(inTurns.seen.count("level5"));
    EXPECT_FALSE(together.seen.count("level5"));
}

}  // namespace
