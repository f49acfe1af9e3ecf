#pragma once
// Decorations that start one tween on their own object when they start, and leave the rest to it.
//  ArrowEffect: breathes: the x scale swings to 0.98 and back at 0.1 scale units a second.
//  LoopRotate:  turns clockwise at 45 degrees a second towards -1080 and starts again from its
//               start angle each time it gets there.
//  Rotation:    turns +5 degrees at once, then clockwise at 20 degrees a second towards -15000,
//               which outlasts any scene, and stops there.
// The tween belongs to the object, so removing the component does not stop it.
#include "engine/core/Component.h"

namespace game {

class ArrowEffect : public engine::Component {
public:
    static constexpr const char* kTypeName = "ArrowEffect";
    void start() override;
};

class LoopRotate : public engine::Component {
public:
    static constexpr const char* kTypeName = "LoopRotate";
    void start() override;
};

class Rotation : public engine::Component {
public:
    static constexpr const char* kTypeName = "Rotation";
    void start() override;
};

}  // namespace game
