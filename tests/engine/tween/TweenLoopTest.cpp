// Loop and ping-pong: turns without end, and time carried across the turns.
#include <cmath>

#include "tests/engine/tween/TweenFixture.h"

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;

namespace {

class TweenLoop : public tweentest::TweenWorld {};

TEST_F(TweenLoop, LoopRestartsFromTheStartAndNeverCompletes) {
    auto& cloud = object("cloud");
    probe(cloud);
    const auto h = tweens.start(cloud, TweenRequest::moveTo(1.f, 0.f).time(1).loop(LoopMode::Loop).then(cloud, "Done"));
    frames(75);
    EXPECT_NEAR(cloud.position().x, 0.25f, 1e-4f);
    frames(60 * 20);
    EXPECT_NEAR(cloud.position().x, 0.25f, 1e-3f);
    EXPECT_TRUE(tweens.running(h));
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenLoop, PingPongGoesBackAndForth) {
    auto& arrow = object("Arrow", {0, 1, 0});
    const auto h = tweens.start(arrow, TweenRequest::moveTo(0.f, 0.8f, 0.f).time(0.5f).loop(LoopMode::PingPong));
    const float expected[] = {0.9f, 0.8f, 0.9f, 1.0f, 0.9f, 0.8f};  // every quarter second
    for (float y : expected) {
        frames(15);
        EXPECT_NEAR(arrow.position().y, y, 1e-4f);
    }
    EXPECT_TRUE(tweens.running(h));
}

TEST_F(TweenLoop, PingPongRunsItsCurveBackwardsOnTheWayBack) {
    auto& a = object("a");
    tweens.start(a, TweenRequest::moveTo(1.f, 0.f).time(1).ease(EaseCurve::OutSine).loop(LoopMode::PingPong));
    frames(20);
    const float out = a.position().x;
    frames(80);  // 20 frames before the far end, on the way back
    EXPECT_NEAR(a.position().x, out, 1e-4f);
}

TEST_F(TweenLoop, OneLargeFrameLandsWhereManySmallOnesWould) {
    struct Case {
        LoopMode mode;
        EaseCurve curve;
        float delay;
    };
    const Case cases[] = {{LoopMode::Loop, EaseCurve::Linear, 0},
                          {LoopMode::PingPong, EaseCurve::Linear, 0},
                          {LoopMode::PingPong, EaseCurve::OutSine, 0.3f},
                          {LoopMode::Loop, EaseCurve::InOutQuad, 0.25f}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        auto& small = object("small" + std::to_string(n));
        auto& large = object("large" + std::to_string(n));
        ++n;
        const auto request = TweenRequest::moveTo(2.f, 0.f).time(0.8f).ease(c.curve).loop(c.mode).delay(c.delay);
        // 222 frames of 1/60 s against one frame of 3.7 s: over four turns and a bit.
        tweens.start(small, request);
        frames(222);
        const float smallX = small.position().x;
        tweens.stopAll(small);
        tweens.start(large, request);
        frames(1, 3.7f);
        EXPECT_GT(smallX, 0.05f);
        EXPECT_NEAR(large.position().x, smallX, 1e-4f);
        tweens.stopAll(large);
    }
}

TEST_F(TweenLoop, ALongLoopKeepsToTheWorldsClock) {
    auto& cloud = object("cloud2");
    const double started = world.time();
    tweens.start(cloud, TweenRequest::moveTo(1.f, 0.f).time(1).loop(LoopMode::Loop));
    // 0.7 s is not a float: a clock summed from the rounded steps would be 0.1 ms off by now.
    for (int i = 0; i < 9999; ++i) world.frame(0.7);
    const double phase = std::fmod(world.time() - started, 1.0);
    ASSERT_NEAR(phase, 0.3, 1e-3);
    EXPECT_NEAR(cloud.position().x, phase, 2e-6);
}

TEST_F(TweenLoop, ASpeedLoopTurnsTheWheelEvenly) {
    auto& wheel = object("rollerTire11");
    tweens.start(wheel, TweenRequest::rotateZ(1080).speed(90).loop(LoopMode::Loop));  // 720 in 8 s
    frames(60 * 9);
    EXPECT_NEAR(wheel.eulerAngles().z, 90.f, 1e-2f);  // one second into the second turn
}

}  // namespace
