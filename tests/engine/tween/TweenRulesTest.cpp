// One tween of each kind per object, pause/resume/stop by object, handles and bad requests.
#include <cmath>
#include <limits>

#include "tests/engine/tween/TweenFixture.h"

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenKind;
using engine::TweenRequest;
using engine::Vec3;

namespace {

// The fixture has already run frame 0 and steps by 1/60 s, so in the tests below frames(30) is
// half of a one-second tween.
class TweenRules : public tweentest::TweenWorld {};

// This test and the next use plain TEST and build their own world, because the TweenWorld fixture
// installs an engine before the test body runs.
TEST(TweenService, AWorldWithoutATweenEngineIsAFaultLineNotACrash) {
    engine::World bare;
    auto& o = bare.createObject("o");
    engine::tween(o, TweenRequest::moveTo(1.f, 0.f).time(1));
    engine::stopTweens(o);
    // Both calls above need the service, yet they leave one fault between them; a fault for each
    // call would fail here.
    EXPECT_EQ(bare.faultCount(), 1);
    EXPECT_TRUE(bare.log().contains("the world has no TweenEngine service; a stand-in takes its calls and does nothing"));
}

// A ride is started before the second engine arrives, so the test shows both that the first engine
// is kept and that its running tweens survive the attempt.
TEST(TweenService, ASecondTweenEngineDoesNotReplaceTheOneRunningInTheFrame) {
    engine::World world;
    engine::TweenEngine& first = tweentest::addTweenEngine(world);
    auto& o = world.createObject("o");
    engine::tween(o, TweenRequest::moveTo(1.f, 0.f).time(0.5f));
    engine::TweenEngine& second = world.own(std::make_unique<engine::TweenEngine>(world));
    // own() hands back the engine that stays in the world, not the one passed in, so a caller has
    // to go on with the returned reference.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(world.faultCount(), 1);
    EXPECT_TRUE(world.log().contains(
        "the world's TweenEngine runs a stage of the frame and is not replaced; the new one is dropped"));
    // Twice the 30 frames the half-second ride needs.
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(o.position().x, 1.f);  // the running ride went on in the one engine
    EXPECT_EQ(&engine::TweenEngine::of(world), &first);
}

TEST_F(TweenRules, ANewRequestOfTheSameKindEndsTheRunningOne) {
    auto& o = object("o");
    const auto first = tweens.start(o, TweenRequest::moveTo(5.f, 0.f).time(1));
    frames(30);
    // A copy, since the object moves on. Half way to 5 it holds x = 2.5; the second tween takes
    // that to 0, so half way through the second one x is 1.25.
    const Vec3 reached = o.position();
    const auto second = tweens.start(o, TweenRequest::moveTo(0.f, 5.f).time(1));
    EXPECT_FALSE(tweens.running(first));
    EXPECT_TRUE(tweens.running(second));
    EXPECT_EQ(tweens.count(o), 1);
    frames(30);
    // The second starts from where the first had got to.
    EXPECT_NEAR(o.position().x, reached.x / 2, 1e-4f);
    frames(30);
    EXPECT_EQ(o.position(), Vec3(0, 5, 0));
}

// The new request is compared with the running one argument by argument, and one difference is
// enough to replace it, even where the motion would look the same: "an axis more" asks for z = 0,
// where the object already is.
TEST_F(TweenRules, ARequestThatDiffersInAnyArgumentReplaces) {
    auto& receiver = object("receiver");
    auto& other = object("other");
    const TweenRequest base = TweenRequest::moveTo(1.f, 2.f).time(1).then(receiver, "Done");
    struct Case {
        const char* what;
        TweenRequest changed;
    };
    // The identical request must stay first, because the loop picks its expectation by n == 0.
    // Each row changes a copy, so base stays as it was for the next ones.
    const Case cases[] = {
        {"identical", base},
        {"target", [&] { auto r = base; r.x = 1.5f; return r; }()},
        {"an axis more", [&] { auto r = base; r.z = 0.f; return r; }()},
        {"kind's path name", [&] { auto r = base; r.path = "pathW"; return r; }()},
        {"time", TweenRequest(base).time(2)},
        {"speed", TweenRequest(base).speed(3)},
        {"delay", TweenRequest(base).delay(0.5f)},
        {"ease", TweenRequest(base).ease(EaseCurve::OutSine)},
        {"loop", TweenRequest(base).loop(LoopMode::PingPong)},
        {"local", TweenRequest(base).inLocal()},
        {"step", TweenRequest(base).then(receiver, "Next")},
        {"receiver", TweenRequest(base).then(other, "Done")},
    };
    // The first case is the request itself: dropped. Every other one replaces.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each case, so that no tween left from an earlier row can affect the
        // handle or the count.
        auto& o = object("o" + std::to_string(n));
        const auto h = tweens.start(o, base);
        frames(1);
        const auto again = tweens.start(o, c.changed);
        if (n == 0) {
            EXPECT_EQ(again.id, h.id);
        } else {
            EXPECT_NE(again.id, h.id);
            EXPECT_FALSE(tweens.running(h));
        }
        EXPECT_TRUE(tweens.running(again));
        // Holds for both outcomes: a dropped request adds no tween, and a replacing one takes the
        // old one's place.
        EXPECT_EQ(tweens.count(o), 1);
        ++n;
    }
}

TEST_F(TweenRules, AnIdenticalRequestIsDroppedAndDoesNotRestart) {
    auto& o = object("o");
    const auto request = TweenRequest::moveTo(6.f, 0.f).time(1);
    const auto h = tweens.start(o, request);
    frames(30);
    EXPECT_EQ(tweens.start(o, request).id, h.id);
    // Frame 59 of 60: still running, and the next frame ends it. Had the second start restarted
    // the ride at frame 30, it would run until frame 90.
    frames(29);
    EXPECT_TRUE(tweens.running(h));
    frames(1);
    EXPECT_FALSE(tweens.running(h));
    EXPECT_EQ(o.position().x, 6.f);
}

TEST_F(TweenRules, APausedRideReissuedAndResumedGoesOnAtTheSameSpeed) {
    // The truck: each press issues the same ride and resumes it; each release pauses it.
    auto& truck = object("truck", {-5.76f, -1.65f, 0});
    const auto ride = TweenRequest::moveTo(8.04f, -1.62f).speed(1.5f);
    const float distance = engine::distance({-5.76f, -1.65f, 0}, {8.04f, -1.62f, 0});
    // About 13.8 units at 1.5 a second: 9.2 s, or some 552 moving frames.
    const double expected = distance / 1.5f;
    double moving = 0;
    auto h = tweens.start(truck, ride);
    // The ride should end in its 15th hold (14 holds are 518 frames, 15 are 555). The limit of 20
    // holds stops the loop if it never does.
    for (int hold = 0; hold < 20 && tweens.running(h); ++hold) {
        for (int f = 0; f < 37 && tweens.running(h); ++f) {
            world.frame(tweentest::kDt);
            moving += tweentest::kDt;
        }
        // Once the ride has ended there is nothing left to match, and the start below would begin
        // a new one under another id.
        if (!tweens.running(h)) break;
        tweens.pauseAll(truck);
        const Vec3 stoppedAt = truck.position();
        frames(25);
        EXPECT_EQ(truck.position(), stoppedAt);
        // An identical request keeps the paused tween and its handle but does not wake it; that
        // takes the resumeAll below.
        const auto again = tweens.start(truck, ride);
        EXPECT_EQ(again.id, h.id);
        EXPECT_TRUE(tweens.paused(again));
        tweens.resumeAll(truck);
    }
    EXPECT_FALSE(tweens.running(h));
    // Only unpaused frames were counted. The ride ends on a whole frame, hence the tolerance of
    // one frame.
    EXPECT_NEAR(moving, expected, tweentest::kDt);
    EXPECT_EQ(truck.position(), Vec3(8.04f, -1.62f, 0));
}

TEST_F(TweenRules, APausedRideReissuedWithAnotherSpeedStartsAfreshAndRuns) {
    auto& wheel = object("tire3");
    const auto slow = tweens.start(wheel, TweenRequest::rotateZ(-1080).speed(55).loop(LoopMode::Loop));
    frames(30);
    tweens.pauseAll(wheel);
    const float at = wheel.eulerAngles().z;
    const auto fast = tweens.start(wheel, TweenRequest::rotateZ(-1080).speed(85).loop(LoopMode::Loop));
    EXPECT_FALSE(tweens.running(slow));
    // The pause belonged to the replaced tween, not to the object, so the new one runs without a
    // resumeAll.
    EXPECT_FALSE(tweens.paused(fast));
    frames(30);
    // Half a second at 55 degrees a second turns the wheel by -27.5, and half a second at 85 by
    // another -42.5. A full -1080 takes over 12 s, so the loop does not come round here.
    EXPECT_NEAR(wheel.eulerAngles().z, engine::normalizedAngle(at - 85.f / 2), 1e-2f);
}

// The move and the punch both act on the position but count as separate kinds, so neither ends the
// other. The punch is along z, which the two-argument move leaves alone, and it has to leave no
// offset behind.
TEST_F(TweenRules, KindsAreIndependent) {
    auto& o = object("o");
    const TweenRequest requests[] = {
        TweenRequest::moveTo(1.f, 1.f).time(1),
        TweenRequest::rotateZ(90).time(1),
        TweenRequest::scaleTo(2.f, 2.f).time(1),
        TweenRequest::punchPosition({0, 0, 1}).time(1),
    };
    for (const auto& r : requests) tweens.start(o, r);
    EXPECT_EQ(tweens.count(o), 4);
    frames(60);
    EXPECT_EQ(tweens.count(o), 0);
    EXPECT_EQ(o.position(), Vec3(1, 1, 0));
    EXPECT_NEAR(o.eulerAngles().z, 90.f, 1e-4f);
    EXPECT_EQ(o.localScale(), Vec3(2, 2, 1));
}

TEST_F(TweenRules, PauseResumeAndStopActOnOneObjectOnly) {
    auto& a = object("a");
    auto& b = object("b");
    probe(a);
    tweens.start(a, TweenRequest::moveTo(1.f, 0.f).time(1).then(a, "Done"));
    tweens.start(a, TweenRequest::rotateZ(45).time(1));
    tweens.start(b, TweenRequest::moveTo(1.f, 0.f).time(1));
    frames(15);
    tweens.pauseAll(a);
    frames(15);
    // The object holds at 15 of 60 frames while b, never paused, has reached 30.
    EXPECT_NEAR(a.position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(a.eulerAngles().z, 11.25f, 1e-3f);
    EXPECT_NEAR(b.position().x, 0.5f, 1e-4f);
    tweens.resumeAll(a);
    frames(15);
    EXPECT_NEAR(a.position().x, 0.5f, 1e-4f);
    tweens.stopAll(a);
    EXPECT_EQ(tweens.count(a), 0);
    EXPECT_EQ(tweens.count(b), 1);
    // More than the 30 frames a still had to go, so a tween that was merely held up would have
    // arrived and called Done by now.
    frames(60);
    EXPECT_NEAR(a.position().x, 0.5f, 1e-4f);  // stopped where it was
    EXPECT_EQ(b.position().x, 1.f);
    EXPECT_TRUE(journal.empty());  // a stopped tween calls no step
}

TEST_F(TweenRules, APauseAlsoHoldsTheDelay) {
    auto& o = object("o");
    const auto h = tweens.start(o, TweenRequest::moveTo(1.f, 0.f).time(1).delay(1));
    frames(30);
    tweens.pauseAll(o);
    frames(100);
    tweens.resumeAll(o);
    // Delay and ride make 120 frames. 30 passed before the pause and the 100 paused ones do not
    // count, which leaves 90.
    EXPECT_EQ(framesUntil([&] { return !tweens.running(h); }), 90);
}

TEST_F(TweenRules, HandlesOfEndedTweensAreHarmless) {
    auto& o = object("o");
    // Six frames long, so it has ended well before the ten below are over.
    const auto done = tweens.start(o, TweenRequest::moveTo(1.f, 0.f).time(0.1f));
    frames(10);
    const auto next = tweens.start(o, TweenRequest::moveTo(2.f, 0.f).time(1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tweens.running(done));
        EXPECT_FALSE(tweens.paused(done));
        tweens.stop(done);  // must not touch the tween that took its place
        // A default handle names no tween, and stopping it must be just as harmless.
        tweens.stop(engine::TweenHandle{});
        frames(1);
    }
    EXPECT_TRUE(tweens.running(next));
    tweens.stop(next);
    EXPECT_FALSE(tweens.running(next));
    EXPECT_EQ(tweens.totalCount(), 0);
}

TEST_F(TweenRules, ADestroyedObjectLosesItsTweens) {
    auto& a = object("a");
    auto& b = object("b");
    const auto h = tweens.start(a, TweenRequest::moveTo(1.f, 0.f).time(1));
    tweens.start(b, TweenRequest::moveTo(1.f, 0.f).time(1));
    world.destroy(a);
    // Asked with no frame in between: the tweens go with the object at once, not at the next
    // update.
    EXPECT_FALSE(tweens.running(h));
    EXPECT_EQ(tweens.totalCount(), 1);
    frames(60);
    EXPECT_EQ(b.position().x, 1.f);
}

TEST_F(TweenRules, BadRequestsAreErrorLinesAndLeaveTheRunningTweenAlone) {
    auto& o = object("o");
    const auto good = tweens.start(o, TweenRequest::moveTo(1.f, 0.f).time(1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // All are moves, the same kind as the running tween, so any of them would replace it if it
    // were accepted.
    const TweenRequest bad[] = {
        TweenRequest::moveTo(1.f, 0.f).time(-1),
        TweenRequest::moveTo(nan, 0.f).time(1),
        TweenRequest::moveTo(1.f, 0.f).speed(-2),
        TweenRequest::moveTo(1.f, 0.f).time(1).delay(-0.5f),
        TweenRequest::moveTo(1.f, 0.f).time(std::numeric_limits<float>::infinity()),
    };
    int errors = world.log().errorCount();
    for (const auto& r : bad) {
        // A refused request gives back id 0 and adds exactly one error line, which the running
        // count checks on each pass.
        EXPECT_EQ(tweens.start(o, r).id, 0u);
        EXPECT_EQ(world.log().errorCount(), ++errors);
        EXPECT_TRUE(world.log().contains("tween on \"o\": time, speed, delay and targets must be finite and not negative"));
    }
    EXPECT_TRUE(tweens.running(good));
    EXPECT_EQ(tweens.count(o), 1);
}

}  // namespace
