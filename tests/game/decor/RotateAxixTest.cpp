// The knob: it keeps the angle between the finger and its own right axis that it had at
// pointer-down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/decor/RotateAxix.h"
#include "tests/game/decor/DecorFixture.h"

using decor_test::angleGap;
using decor_test::DecorScene;

namespace {

constexpr float kRad = 3.14159265f / 180.f;

TEST(RotateAxix, TurningThePointer90DegreesRoundTheKnobTurnsItBy90FromAnyStartingAngle) {
    struct Case {
        float knob;     // its angle before the turn
        float grab;     // where the finger goes down, as an angle round the knob
        float turn;     // how far the finger goes round, counter-clockwise
    };
    const Case cases[] = {{0, 0, 90},     {45, 0, 90},   {170, 30, 90},  {260, -120, 90},
                          {330, 200, 90}, {90, 10, -90}, {0, 100, 180}};
    for (const Case& c : cases) {
        DecorScene s(R"({"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 5}},
                        {"name": "knob", "position": [1, 0.5, 0], "rotation": [0, 0, )" +
                     std::to_string(c.knob) + R"(], "sprite": {"art": "box"}, "volume": {"size": [6, 6, 1]},
                         "components": [{"type": "RotateAxix"}]})");
        s.frames(1);
        auto at = [](float degrees) { return engine::Vec3{1 + 2 * std::cos(degrees * kRad), 0.5f + 2 * std::sin(degrees * kRad)}; };
        const auto grab = at(c.grab);
        s.down(grab.x, grab.y);
        s.frames(1);
        EXPECT_TRUE(s.world().log().contains("123"));
        auto& knob = *s.obj("knob").getComponent<game::RotateAxix>();
        EXPECT_NEAR(angleGap(knob.baseAngle, c.grab - c.knob), 0, 1e-3);
        // Round in small steps, as a finger goes.
        for (int i = 1; i <= 10; ++i) {
            const auto p = at(c.grab + c.turn * static_cast<float>(i) / 10);
            s.move(p.x, p.y);
            s.frames(1);
        }
        EXPECT_NEAR(angleGap(s.obj("knob").eulerAngles().z, c.knob + c.turn), 0, 0.01)
            << "knob at " << c.knob << ", grabbed at " << c.grab << ", turned " << c.turn;
        // Held still it stays; let go it stays.
        s.frames(3);
        const auto last = at(c.grab + c.turn);
        s.up(last.x, last.y);
        s.frames(2);
        EXPECT_NEAR(angleGap(s.obj("knob").eulerAngles().z, c.knob + c.turn), 0, 0.01);
    }
}

}  // namespace
