// BlinkEffect and ReadyEffect: blinking by tint in sequences that never finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "game/decor/Blinkers.h"
#include "tests/game/decor/DecorFixture.h"

using decor_test::DecorScene;

namespace {

std::string star(const std::string& type, const std::string& tint = "[1, 1, 1, 1]", const std::string& name = "star") {
    return R"({"name": ")" + name + R"(", "sprite": {"art": "box", "tint": )" + tint +
           R"(}, "components": [{"type": ")" + type + R"("}]})";
}

float alpha(DecorScene& s, const std::string& name = "star") { return s.obj(name).get<engine::Sprite>()->tint.a; }

// The times at which the alpha changed, and the alpha it changed to, over `seconds`.
std::vector<std::pair<double, float>> changes(DecorScene& s, double seconds, const std::string& name = "star") {
    std::vector<std::pair<double, float>> out;
    float last = alpha(s, name);
    const double end = s.world().time() + seconds;
    while (s.world().time() < end) {
        s.frames(1);
        if (alpha(s, name) != last) out.push_back({s.world().time(), last = alpha(s, name)});
    }
    return out;
}

TEST(ReadyEffect, AHiddenSpriteShowsFirstAfterAFifthOfASecondThenBlinksAFifthOnAndAFifthOffForEver) {
    DecorScene s(star("ReadyEffect", "[1, 1, 1, 0]"));
    s.frames(1);
    s.runTo(0.2 - 1.0 / 60);
    EXPECT_EQ(alpha(s), 0);  // its scene tint, until the first wait is over
    const auto seen = changes(s, 120);
    ASSERT_GT(seen.size(), 590u);
    EXPECT_NEAR(seen[0].first, 0.2, 1e-6);
    EXPECT_EQ(seen[0].second, 1);
    // Wait, show, wait, hide, and again from the wait: each state lasts one wait of 0.2 s.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].first - seen[i - 1].first, 0.2, 1e-6) << "change " << i;
        EXPECT_EQ(seen[i].second, i % 2 == 0 ? 1.f : 0.f) << "change " << i;
    }
}

TEST(BlinkEffect, HidesThenShowsForRandomWaitsFromItsOwnStreamWithoutEnd) {
    DecorScene s(star("BlinkEffect"));
    s.frames(1);
    EXPECT_EQ(alpha(s), 0);  // step 1 at once
    auto& blink = *s.obj("star").getComponent<game::BlinkEffect>();
    // The waits are the decorations' stream, seeded from the world's seed (1 here).
    engine::Random expected = engine::Random(1).derived(0xdec0u);
    double last = 0;
    float wait = expected.value();
    EXPECT_FLOAT_EQ(blink.time, wait);
    const auto seen = changes(s, 200);
    ASSERT_GT(seen.size(), 150u);  // it never stops: about two changes a second
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each wait ends on the first frame at or after it (and never in the frame it began).
        EXPECT_GE(seen[i].first - last, std::max(wait, 1.f / 60) - 1e-6) << "change " << i;
        EXPECT_LT(seen[i].first - last, std::max(wait, 1.f / 60) + 1.0 / 60 + 1e-6) << "change " << i;
        EXPECT_EQ(seen[i].second, i % 2 == 0 ? 1.f : 0.f) << "change " << i;
        last = seen[i].first;
        wait = expected.value();
    }
    // The world's own generator was not drawn from.
    EXPECT_EQ(s.world().random().value(), engine::Random(1).value());
}

TEST(BlinkEffect, TheSameSeedBlinksTheSameAndAnotherSeedOtherwise) {
    auto run = [](std::uint32_t seed) {
        DecorScene s(star("BlinkEffect"), seed);
        s.frames(1);
        return changes(s, 20);
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(Blinkers, HoldWhileDisabledOrInactiveGoOnAfterwardsAndStopForGoodWhenRemoved) {
    for (const char* type : {"BlinkEffect", "ReadyEffect"}) {
        DecorScene s(star(type));
        s.frames(1);
        auto& o = s.obj("star");
        engine::Component& c = *o.components().front();
        EXPECT_FALSE(changes(s, 3).empty()) << type;
        c.setEnabled(false);
        s.frames(1);
        const float held = alpha(s);
        EXPECT_TRUE(changes(s, 3).empty()) << type;
        EXPECT_EQ(alpha(s), held);
        c.setEnabled(true);
        EXPECT_FALSE(changes(s, 3).empty()) << type;
        o.setActive(false);
        s.frames(1);
        EXPECT_TRUE(changes(s, 3).empty()) << type;
        o.setActive(true);
        EXPECT_FALSE(changes(s, 3).empty()) << type;
        o.removeComponent(c);
        s.frames(1);
        EXPECT_TRUE(changes(s, 3).empty()) << type;
        EXPECT_EQ(s.world().faultCount(), 0);
    }
}

TEST(Blinkers, AnObjectWithoutASpriteIsAFaultLineAndBlinksNothing) {
    for (const char* type : {"BlinkEffect", "ReadyEffect"}) {
        DecorScene s(R"({"name": "plain"})");
        auto& o = s.obj("plain");
        if (std::string(type) == "BlinkEffect") o.addComponent<game::BlinkEffect>();
        else o.addComponent<game::ReadyEffect>();
        s.frames(3);
        EXPECT_EQ(s.world().faultCount(), 1) << type;
        EXPECT_TRUE(s.world().log().contains(std::string(type) + " on \"plain\": the object has no sprite to blink"));
    }
}

}  // namespace
