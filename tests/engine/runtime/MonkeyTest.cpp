// The monkey of the reliability runs: a failure it finds is found again from its seed, and what it
// does reaches the game (it presses what takes touches, not only empty sky).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Monkey.h"
#include "tests/support/GameFixture.h"

namespace {

struct MonkeyRun {
    std::vector<std::string> trace;
    std::int64_t events = 0;
    int pressed = 0;  // frames that began with an object under a held pointer
};

MonkeyRun play(const std::string& scene, std::uint32_t seed, int frames) {
    testing_support::GameFixture f;
    EXPECT_TRUE(f.load(scene));
    engine::Monkey monkey(f.world(), f.engine().input(), seed);
    MonkeyRun r;
    for (int i = 0; i < frames && !f.world().app().quitRequested(); ++i) {
        f.world().frame(monkey.beforeFrame());
        if (f.engine().input().pressed()) ++r.pressed;
    }
    for (auto& e : f.trace().events) r.trace.push_back(e.ev + " " + e.text("object") + " " + e.text("step") + " " +
                                                       e.text("text") + " " + std::to_string(e.t));
    r.events = monkey.events();
    return r;
}

TEST(Monkey, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const MonkeyRun a = play("level2", 11, 3000);
    const MonkeyRun b = play("level2", 11, 3000);
    const MonkeyRun c = play("level2", 12, 3000);
    EXPECT_GT(a.events, 500);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.events, b.events);
    EXPECT_NE(a.trace, c.trace);
}

TEST(Monkey, ItPressesWhatTakesTouches) {
    const MonkeyRun r = play("sandbox", 3, 3000);
    EXPECT_GT(r.pressed, 100) << "frames with an object held down";
}

}  // namespace
