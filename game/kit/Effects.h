#pragma once
// Self-running cue motions. Each starts one looping tween on its own object when it starts; the
// tween belongs to the object, so removing the component does not stop it.
//  DownArrowEffect: the hint arrow bobs 0.2 down and back, half a second each way.
//  LeftArrowEffect: the same, 0.2 to the right.
//  ScaleBtnEffect:  a tool that may be picked up pulses to 1.1 times its size and back.
//  ButtonEffect:    a button that may be pressed turns +5 degrees, then swings to -5 and back.
#include "engine/core/Component.h"

namespace game {

class DownArrowEffect : public engine::Component {
public:
    static constexpr const char* kTypeName = "DownArrowEffect";
    void start() override;
};

class LeftArrowEffect : public engine::Component {
public:
    static constexpr const char* kTypeName = "LeftArrowEffect";
    void start() override;
};

class ScaleBtnEffect : public engine::Component {
public:
    static constexpr const char* kTypeName = "ScaleBtnEffect";
    void start() override;
};

class ButtonEffect : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonEffect";
    void start() override;
};

}  // namespace game
