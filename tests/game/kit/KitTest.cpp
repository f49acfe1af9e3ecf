// The interaction kit in the sandbox: the bare Drag, the hint arrow placement and the cue motions.
#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/DragTool.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"
#include "tests/support/GameFixture.h"

using testing_support::GameFixture;

namespace {

int countOf(engine::GameObject& o, const std::string& type) {
    int n = 0;
    for (auto& name : o.componentNames()) n += name == type;
    return n;
}

struct Kit : ::testing::Test {
    GameFixture f;
    void SetUp() override { ASSERT_TRUE(f.load("sandbox")); f.frames(1); }
};

TEST_F(Kit, DragFollowsThePointerWithItsGrabOffsetAndRaisesItsEvents) {
    auto& box = f.obj("box");
    auto* drag = box.getComponent<game::Drag>();
    ASSERT_TRUE(drag);
    int downs = 0, moves = 0, ups = 0;
    drag->ActionDownEvent.add(this, [&] { ++downs; });
    drag->ActionMoveEvent.add(this, [&] { ++moves; });
    drag->ActionUpEvent.add(this, [&] { ++ups; });
    f.down(0.3f, -0.2f);  // grabbed off centre
    f.frames(1);
    EXPECT_NEAR(drag->offset.x, -0.3f, 1e-4);
    f.move(2.3f, 0.8f);
    f.frames(1);
    EXPECT_NEAR(box.position().x, 2.0f, 1e-4);
    EXPECT_NEAR(box.position().y, 1.0f, 1e-4);
    EXPECT_EQ(box.position().z, 0);
    f.frames(2);  // held still: updates keep coming
    f.world().app().setCursorVisible(false);  // as a held tool may leave it; the release shows it again
    f.up(2.3f, 0.8f);
    f.frames(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(ups, 1);
    EXPECT_NEAR(box.position().x, 2.0f, 1e-4);  // Drag has no resting place to go back to
    EXPECT_TRUE(f.world().app().cursorVisible());
}

TEST(Notifications, RemoveTakesOutTheLastMatchingHandlerAndRaiseKeepsOrder) {
    game::Event e;
    std::string calls;
    int a = 0, b = 0;
    e.add(&a, [&] { calls += "a1"; });
    e.add(&b, [&] { calls += "b"; });
    e.add(&a, [&] { calls += "a2"; });
    EXPECT_TRUE(e.remove(&a));
    e.raise();
    EXPECT_EQ(calls, "a1b");
    EXPECT_FALSE(e.remove(&calls));
    game::Slot empty;
    game::raise(empty);  // nothing set: nothing happens
}

TEST_F(Kit, TwoDownArrowCallsLeaveOneEffectBobbingFromTheSecondPoint) {
    auto& arrow = f.obj("Arrow");
    f.runFor(0.3);  // the scene's own bob has carried the arrow down a little
    game::downArrow(f.world(), 1, 1);
    game::downArrow(f.world(), -2, 0.5f);
    EXPECT_EQ(arrow.get<engine::Sprite>()->tint, game::kShown);
    f.frames(1);  // removals take effect, the fresh effect starts
    EXPECT_EQ(countOf(arrow, "DownArrowEffect"), 1);
    EXPECT_EQ(countOf(arrow, "LeftArrowEffect"), 0);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 60; ++i) {
        f.frames(1);
        lowest = std::min(lowest, arrow.position().y);
        highest = std::max(highest, arrow.position().y);
        EXPECT_NEAR(arrow.position().x, -2, 1e-5);
    }
    EXPECT_NEAR(highest, 0.5f, 1e-3);
    EXPECT_NEAR(lowest, 0.3f, 1e-3);
}

// Each cue motion sampled part of the way through its first swing, on a fresh object at (1, 2)
// with scale 1 and angle 0: the value its duration (or speed), curve and direction give there.
struct CueMotion {
    const char* name;
    void (*attach)(engine::GameObject&);
    int frames;                              // after the frame it starts on
    float (*read)(engine::GameObject&);
    float expected;
};

float cueY(engine::GameObject& o) { return o.position().y; }
float cueX(engine::GameObject& o) { return o.position().x; }
float cueScale(engine::GameObject& o) { return o.localScale().x; }
float cueAngle(engine::GameObject& o) {
    const float z = o.eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

const CueMotion kCueMotions[] = {
    // 0.2 down in 0.5 s, easing out on a sine: a quarter second in is sin(pi/4) of the way.
    {"DownArrowEffect", [](engine::GameObject& o) { o.addComponent<game::DownArrowEffect>(); }, 15, cueY,
     2 - 0.2f * engine::ease(engine::EaseCurve::OutSine, 0.5f)},
    {"LeftArrowEffect", [](engine::GameObject& o) { o.addComponent<game::LeftArrowEffect>(); }, 15, cueX,
     1 + 0.2f * engine::ease(engine::EaseCurve::OutSine, 0.5f)},
    {"ScaleBtnEffect", [](engine::GameObject& o) { o.addComponent<game::ScaleBtnEffect>(); }, 10, cueScale,
     1 + 0.1f * engine::ease(engine::EaseCurve::OutElastic, 10 / 30.f)},
    // From +5 towards -5 at 45 degrees a second, evenly: 4.5 degrees gone after 0.1 s.
    {"ButtonEffect", [](engine::GameObject& o) { o.addComponent<game::ButtonEffect>(); }, 6, cueAngle, 0.5f},
};

TEST_F(Kit, EachCueMotionRunsItsOwnCurveForItsOwnTimeInItsOwnDirection) {
    for (const CueMotion& c : kCueMotions) {
        SCOPED_TRACE(c.name);
        auto& o = f.world().createObject(std::string("cue ") + c.name);
        o.setPosition({1, 2, 0});
        c.attach(o);
        f.frames(1);  // the effect starts and takes its start values
        f.frames(c.frames);
        EXPECT_NEAR(c.read(o), c.expected, 1e-4);
    }
}

TEST_F(Kit, PulseGrowsToOnePointOneAndBack) {
    auto& pulse = f.obj("pulse");
    float biggest = 0;
    for (int i = 0; i < 60; ++i) {
        f.frames(1);
        biggest = std::max(biggest, pulse.localScale().x);
        EXPECT_EQ(pulse.localScale().z, 1);
    }
    EXPECT_GT(biggest, 1.09f);  // the elastic curve overshoots on its way
}

TEST_F(Kit, ButtonEffectSwingsBetweenPlusAndMinusFiveFromRest) {
    auto& btn = f.obj("btn");
    float lo = 360, hi = -360;
    for (int i = 0; i < 240; ++i) {
        f.frames(1);
        float z = btn.eulerAngles().z;
        if (z > 180) z -= 360;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    EXPECT_NEAR(hi, 5, 0.8);
    EXPECT_NEAR(lo, -5, 0.8);

    auto& tilted = f.world().createObject("tilted");
    tilted.setEulerAngles({0, 0, 30});
    tilted.addComponent<game::ButtonEffect>();
    f.frames(1);
    EXPECT_NEAR(tilted.eulerAngles().z, 35, 0.8);  // the first swing starts from 30 + 5
}

}  // namespace
