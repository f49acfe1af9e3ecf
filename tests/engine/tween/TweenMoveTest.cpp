// Moves, scales and punches: timing, targets per axis, world and local coordinates, delay, speed.
#include <cmath>

#include "tests/engine/tween/TweenFixture.h"

using engine::EaseCurve;
using engine::TweenRequest;
using engine::Vec3;

namespace {

class TweenMove : public tweentest::TweenWorld {};

TEST_F(TweenMove, EndsExactlyOnTheFrameAtStartPlusDuration) {
    struct Case {
        float dt, seconds;
        int frames;
    };
    // The frame count is seconds / dt. Steps such as 0.1 are not exact in binary, so three of them
    // need not sum to exactly 0.3, and the tween still has to end on the third frame, not the
    // fourth.
    const Case cases[] = {{1.f / 60.f, 1.f, 60}, {0.1f, 0.3f, 3}, {1.f / 30.f, 0.5f, 15}, {0.25f, 1.f, 4}, {0.1f, 4.f, 40}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + ", " + std::to_string(c.seconds) + " s");
        frames(17, c.dt);  // started at some later frame, not at the first
        auto& o = object("mover" + std::to_string(n++), {0, 0, 5});
        const double started = world.time();
        const auto h = tweens.start(o, TweenRequest::moveTo(3.f, -1.f).time(c.seconds));
        EXPECT_TRUE(tweens.running(h));
        // Stops one frame short: the tween must still be running and not yet at its target, so an
        // early end is caught as well as a late one.
        frames(c.frames - 1, c.dt);
        EXPECT_TRUE(tweens.running(h));
        EXPECT_LT(o.position().x, 3.f);
        frames(1, c.dt);
        EXPECT_FALSE(tweens.running(h));
        EXPECT_EQ(o.position(), Vec3(3.f, -1.f, 5.f));  // exactly, and z untouched
        EXPECT_NEAR(world.time() - started, c.seconds, 1e-5);
    }
}

TEST_F(TweenMove, FollowsItsCurveOnTheWay) {
    auto& a = object("a");
    auto& b = object("b");
    // Empty braces leave an axis out. With no curve named the move is linear: half the time gives
    // 1 of 2 units, while InQuad gives 0.5 * 0.5 * 2 = 0.5.
    tweens.start(a, TweenRequest::moveTo(2.f, {}, {}).time(1));
    tweens.start(b, TweenRequest::moveTo(2.f, {}, {}).time(1).ease(EaseCurve::InQuad));
    frames(30);
    EXPECT_NEAR(a.position().x, 1.f, 1e-4f);
    EXPECT_NEAR(b.position().x, 0.5f, 1e-4f);
}

TEST_F(TweenMove, AxesNotGivenKeepTheirValueEvenIfSomethingElseMovesThem) {
    auto& o = object("o", {1, 2, 3});
    tweens.start(o, TweenRequest::moveTo({}, 10.f, {}).time(1));
    frames(30);
    // Passes the current y back, so the drag does not disturb the axis the tween drives.
    o.setPosition({7, o.position().y, 8});  // a drag moves x and z meanwhile
    frames(30);
    EXPECT_EQ(o.position(), Vec3(7, 10, 8));
}

TEST_F(TweenMove, WorldAndLocalTargetsUnderAParent) {
    auto& parent = object("parent", {10, 5, 0});
    parent.setLocalScale({2, 2, 1});
    auto& worldChild = object("worldChild");
    auto& localChild = object("localChild");
    for (auto* c : {&worldChild, &localChild}) {
        c->setParent(&parent, false);
        // Set after the parenting, so both children start at world (12, 7): 10 + 2 * 1 and 5 + 2 *
        // 1.
        c->setLocalPosition({1, 1, 0});
    }
    tweens.start(worldChild, TweenRequest::moveTo(0.f, 0.f).time(0.5f));
    tweens.start(localChild, TweenRequest::moveTo(0.f, 0.f).time(0.5f).inLocal());
    frames(30);
    EXPECT_NEAR(worldChild.position().x, 0.f, 1e-5f);
    EXPECT_NEAR(worldChild.position().y, 0.f, 1e-5f);
    // World 0 seen from the parent: (0 - 10) / 2 = -5, and for y (0 - 5) / 2 = -2.5.
    EXPECT_NEAR(worldChild.localPosition().x, -5.f, 1e-5f);
    EXPECT_NEAR(worldChild.localPosition().y, -2.5f, 1e-5f);
    EXPECT_EQ(localChild.localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(localChild.position(), Vec3(10, 5, 0));
}

TEST_F(TweenMove, StartValuesAreTakenWhenTheDelayHasPassed) {
    auto& o = object("o");
    const double started = world.time();
    const auto h = tweens.start(o, TweenRequest::moveTo(1.f, {}, {}).time(1).delay(0.5f));
    // A quarter second, half of the delay.
    frames(15);
    EXPECT_EQ(o.position().x, 0.f);  // waiting
    o.setPosition({-1, 0, 0});
    // 15 frames use up the delay and 30 are half of the move, from -1 to 1. A start value taken at
    // the call would give 0.5 here.
    frames(15 + 30);
    EXPECT_NEAR(o.position().x, 0.f, 1e-4f);  // half way from -1, not from 0
    const int more = framesUntil([&] { return !tweens.running(h); });
    EXPECT_EQ(more, 30);
    EXPECT_NEAR(world.time() - started, 1.5, 1e-5);
    EXPECT_EQ(o.position().x, 1.f);
}

TEST_F(TweenMove, SpeedGivesTheDurationFromTheDistance) {
    auto& o = object("o", {0, 0, 0});
    const double started = world.time();
    const auto h = tweens.start(o, TweenRequest::moveTo(3.f, 4.f).speed(2));  // 5 units at 2 a second
    // Gives -1 if the tween never ends; the time check below would then fail.
    framesUntil([&] { return !tweens.running(h); });
    EXPECT_NEAR(world.time() - started, 2.5, 1e-5);
    EXPECT_EQ(o.position(), Vec3(3, 4, 0));
}

TEST_F(TweenMove, ScaleKeepsTheAxesNotGiven) {
    auto& o = object("o");
    o.setLocalScale({1, 1, 3});
    tweens.start(o, TweenRequest::scaleTo(1.1f, 1.1f).time(0.5f).ease(EaseCurve::OutElastic));
    // The curve overshoots on the way, but the last frame sets the target exactly.
    frames(30);
    EXPECT_EQ(o.localScale(), Vec3(1.1f, 1.1f, 3.f));
}

TEST_F(TweenMove, PunchSwingsAwayByTheAmountAndEndsWhereItBegan) {
    auto& o = object("o", {2, 3, 4});
    const auto h = tweens.start(o, TweenRequest::punchPosition({0.5f, 0, 0}).time(1));
    // Largest swings to either side, measured from the start at x = 2.
    float furthest = 0, below = 0;
    int frame = 0;
    // The count goes up only while the tween runs, so it ends as the number of frames played; the
    // limit of 200 stops a punch that never finishes.
    while (tweens.running(h) && frame++ < 200) {
        world.frame(tweentest::kDt);
        furthest = std::max(furthest, o.position().x - 2.f);
        below = std::min(below, o.position().x - 2.f);
        EXPECT_EQ(o.position().y, 3.f);
        EXPECT_EQ(o.position().z, 4.f);
    }
    EXPECT_EQ(frame, 60);
    // The peak may fall between two frames, hence the wide tolerance.
    EXPECT_NEAR(furthest, 0.5f, 0.02f);
    EXPECT_LT(below, -0.05f);  // it swings back past the start
    EXPECT_EQ(o.position(), Vec3(2, 3, 4));
}

}  // namespace
