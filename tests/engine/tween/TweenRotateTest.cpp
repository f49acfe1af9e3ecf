// The rotate rule: absolute targets, brought one whole turn towards the current angle when they
// lie more than half a turn away.
#include <cmath>

#include "tests/engine/tween/TweenFixture.h"

using engine::LoopMode;
using engine::TweenRequest;

namespace {

// Starts rotation tweens in the fixture's world, steps it by whole frames and compares the z
// angle, or the time taken, with what the rule gives. Sixty frames make one second, so a tween
// with time(1) is half done after frames(30).
class TweenRotate : public tweentest::TweenWorld {};

TEST_F(TweenRotate, TurnsByTheRuleOfHalfATurn) {
    struct Case {
        float from, target, turn;
    };
    // The turn is target minus from, with a single 360 taken off or added when that is more than
    // 180. So 0 to 1080 turns 720, not 0, and 289.8 to 0 turns -289.8 + 360 = 70.2. Exactly 180
    // stays as it is.
    const Case cases[] = {
        {0, 1080, 720},       {0, -1080, -720},   {0, -70.2f, -70.2f}, {289.8f, 0, 70.2f},
        {5, -5, -10},         {350, 10, 20},      {10, 350, -20},      {0, 180, 180},
        {0, 20.2f, 20.2f},    {90, 0, -90},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.target));
        auto& o = object("o" + std::to_string(n++));
        o.setEulerAngles({0, 0, c.from});
        const auto h = tweens.start(o, TweenRequest::rotateZ(c.target).time(1));
        frames(30);
        // Half way it has turned half of the turn, the short or the long way as the rule says.
        EXPECT_NEAR(o.eulerAngles().z, engine::normalizedAngle(c.from + c.turn / 2), 1e-3f);
        frames(30);
        EXPECT_FALSE(tweens.running(h));
        EXPECT_NEAR(o.eulerAngles().z, engine::normalizedAngle(c.from + c.turn), 1e-3f);
    }
}

TEST_F(TweenRotate, TipsAndComesBackTheShortWay) {
    auto& oil = object("Oil");
    auto tip = tweens.start(oil, TweenRequest::rotateZ(-70.2f).time(1));
    framesUntil([&] { return !tweens.running(tip); });
    EXPECT_NEAR(oil.eulerAngles().z, 289.8f, 1e-3f);  // read back in [0, 360)
    auto back = tweens.start(oil, TweenRequest::rotateZ(0).time(1).delay(1));
    frames(60);
    EXPECT_NEAR(oil.eulerAngles().z, 289.8f, 1e-3f);  // the delay
    // Angles of 180 or less count as 360, so the final arrival at 0 does not pass for the lowest
    // reading. A turn the long way would go down from 289.8 and be caught.
    float lowest = 360;
    int n = framesUntil([&] {
        lowest = std::min(lowest, oil.eulerAngles().z > 180 ? oil.eulerAngles().z : 360.f);
        return !tweens.running(back);
    });
    EXPECT_EQ(n, 60);
    EXPECT_GE(lowest, 289.8f - 1e-3f);  // never swings round through 180
    EXPECT_NEAR(oil.eulerAngles().z, 0.f, 1e-3f);
}

TEST_F(TweenRotate, SpeedIsMeasuredOnTheTurnAfterTheRule) {
    auto& wheel = object("tire3");
    const double started = world.time();
    // Without the rule the 1080 degrees would take 12 s at this speed.
    const auto h = tweens.start(wheel, TweenRequest::rotateZ(-1080).speed(90));  // turns 720: 8 s
    framesUntil([&] { return !tweens.running(h); });
    EXPECT_NEAR(world.time() - started, 8.0, 1e-4);
    EXPECT_NEAR(wheel.eulerAngles().z, 0.f, 1e-3f);
}

TEST_F(TweenRotate, LocalAnglesUnderATurnedParent) {
    auto& parent = object("parent");
    parent.setEulerAngles({0, 0, 30});
    auto& child = object("child");
    child.setParent(&parent, false);
    auto& other = object("other");
    other.setParent(&parent, false);
    // With the parent at 30, a local 10 is 40 in the world; the other child takes 10 as a world
    // angle.
    tweens.start(child, TweenRequest::rotateZ(10).time(0.5f).inLocal());
    tweens.start(other, TweenRequest::rotateZ(10).time(0.5f));
    frames(30);
    EXPECT_NEAR(child.localEulerAngles().z, 10.f, 1e-3f);
    EXPECT_NEAR(child.eulerAngles().z, 40.f, 1e-3f);
    EXPECT_NEAR(other.eulerAngles().z, 10.f, 1e-3f);
}

TEST_F(TweenRotate, ALoopingTurnStartsAgainFromTheSameAngle) {
    auto& wrench = object("Wrench");
    wrench.setEulerAngles({0, 0, 5});
    tweens.start(wrench, TweenRequest::rotateZ(20.2f).time(1).loop(LoopMode::Loop));
    // One and a half rounds: 5 + 7.6 = 12.6. Sixty more frames are one whole round, so the angle
    // must be the same again.
    frames(90);
    EXPECT_NEAR(wrench.eulerAngles().z, 5 + 15.2f / 2, 1e-3f);
    frames(60);
    EXPECT_NEAR(wrench.eulerAngles().z, 5 + 15.2f / 2, 1e-3f);
    EXPECT_EQ(tweens.count(wrench), 1);
}

}  // namespace
