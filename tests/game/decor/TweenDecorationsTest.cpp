// The decorations that run on one tween: ArrowEffect's breathing, LoopRotate's endless turn and
// Rotation's long one.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/TweenEngine.h"
#include "tests/game/decor/DecorFixture.h"

using decor_test::angleGap;
using decor_test::DecorScene;

namespace {

std::string prop(const std::string& type, const std::string& extra = "") {
    return R"({"name": "prop", "sprite": {"art": "box"})" + extra + R"(, "components": [{"type": ")" + type + R"("}]})";
}

TEST(ArrowEffect, SwingsTheXScaleTo098AndBackAtATenthOfAUnitASecond) {
    struct Case {
        float startX;
        double at;
        float x;
    };
    // From 1 the swing is 0.02 each way: 0.2 s. From 1.2 it is 0.22: 2.2 s.
    const Case cases[] = {{1, 0.1, 0.99f},  {1, 0.2, 0.98f},  {1, 0.3, 0.99f}, {1, 0.4, 1.f},
                          {1, 0.5, 0.99f},  {1, 10.1, 0.99f}, {1.2f, 1.1, 1.09f}, {1.2f, 2.2, 0.98f},
                          {1.2f, 3.3, 1.09f}, {1.2f, 4.4, 1.2f}};
    for (const Case& c : cases) {
        DecorScene s(prop("ArrowEffect", R"(, "scale": [)" + std::to_string(c.startX) + ", 0.7, 1.5]"));
        s.frames(1);
        s.runTo(c.at);
        const auto scale = s.obj("prop").localScale();
        EXPECT_NEAR(scale.x, c.x, 2e-4) << "from " << c.startX << " at " << c.at << " s";
        EXPECT_FLOAT_EQ(scale.y, 0.7f);
        EXPECT_FLOAT_EQ(scale.z, 1.5f);
    }
}

TEST(LoopRotate, TurnsClockwiseAt45DegreesASecondAndRestartsFromItsStartAngle) {
    for (float start : {0.f, 30.f, 200.f}) {
        DecorScene s(prop("LoopRotate", R"(, "rotation": [0, 0, )" + std::to_string(start) + "]"));
        s.frames(1);  // starts: its rotation by zero changes nothing
        EXPECT_NEAR(angleGap(s.obj("prop").eulerAngles().z, start), 0, 1e-3);
        // -1080 lies more than 180 degrees off, so it is brought to -720 once: a turn of start + 720.
        const double loop = (start + 720) / 45.0;
        // Where it should be at the current time (frames do not fall on the loop's turns).
        auto expected = [&](int pass) { return start - 45 * static_cast<float>(s.world().time() - pass * loop); };
        for (int pass = 0; pass < 3; ++pass) {
            s.runTo(pass * loop + 2);
            EXPECT_NEAR(angleGap(s.obj("prop").eulerAngles().z, expected(pass)), 0, 0.05)
                << "from " << start << ", pass " << pass;
            s.runTo(pass * loop + loop - 1);
            EXPECT_NEAR(angleGap(s.obj("prop").eulerAngles().z, expected(pass)), 0, 0.05)
                << "from " << start << ", pass " << pass;
        }
        EXPECT_EQ(engine::TweenEngine::of(s.world()).count(s.obj("prop")), 1);
    }
}

TEST(Rotation, TurnsFiveDegreesAtOnceThenClockwiseAt20ASecondAndStopsAtMinus15000) {
    DecorScene s(prop("Rotation", R"(, "rotation": [0, 0, 10])"));
    s.frames(1);
    EXPECT_NEAR(s.obj("prop").eulerAngles().z, 15, 1e-3);
    s.runTo(1);
    EXPECT_NEAR(s.obj("prop").eulerAngles().z, 355, 0.01);
    // -15000 is brought to -14640 once; from 15 that is 14655 degrees: 732.75 s.
    while (s.world().time() < 732.5) s.frames(1, 0.25);
    EXPECT_GT(engine::TweenEngine::of(s.world()).count(s.obj("prop")), 0);
    EXPECT_NEAR(angleGap(s.obj("prop").eulerAngles().z, -14640 + 0.25f * 20), 0, 0.01);
    while (s.world().time() < 800) s.frames(1, 0.25);
    EXPECT_EQ(engine::TweenEngine::of(s.world()).count(s.obj("prop")), 0);
    EXPECT_NEAR(angleGap(s.obj("prop").eulerAngles().z, -15000), 0, 0.01);  // 120
}

}  // namespace
