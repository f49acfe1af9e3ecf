#include <cmath>

#include "engine/core/Math.h"
#include "game/autoplay/Plays.h"

namespace game {

// The child turns the knob a quarter turn, then drags the box over four of the cracks.
void playDecorations(engine::World& world, Play& play) {
    const engine::Vec3 knob = positionOf(world, "knob");
    auto round = [knob](float degrees) {
        const float a = degrees * engine::kDegToRad;
        return engine::Vec3{knob.x + 0.8f * std::cos(a), knob.y + 0.8f * std::sin(a), 0};
    };
    play.waitSeconds(0.3).down(round(0));
    for (int i = 1; i <= 12; ++i) play.move(round(7.5f * static_cast<float>(i)));
    play.up(round(90));
    // Along the ground, a few steps between one crack and the next.
    engine::Vec3 at = positionOf(world, "box");
    play.down(at);
    for (const char* crack : {"crack1", "crack10", "crack2", "crack3"}) {
        const engine::Vec3 to = positionOf(world, crack);
        for (int i = 1; i <= 16; ++i) play.move(lerp(at, to, static_cast<float>(i) / 16));
        at = to;
    }
    play.up(at);
}

}  // namespace game
