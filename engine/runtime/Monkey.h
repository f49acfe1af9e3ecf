#pragma once
// A monkey at the screen, for the reliability runs: seeded random input on whatever scene is
// current. Before each frame it may put the pointer down (on a touchable object of the scene, on a
// button, anywhere in the view or just off it), drag it about, lift it, press again while held,
// lift a pointer that is not down, tap somewhere else in passing or press the back key; and it picks
// the length of the frame (mostly 1/60 s, sometimes anything from 0.1 ms to the 0.1 s cap). The
// same seed on the same game gives the same run.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class World;
class Input;

class Monkey {
public:
    Monkey(World& world, Input& input, std::uint32_t seed) : world_(world), input_(input), random_(seed) {}
    // The input of the frame about to run; returns the frame's length in seconds.
    double beforeFrame();
    // Lifts the pointer if it is held, so that another player can take over between frames.
    void letGo();
    // Pointer events and back keys given so far.
    std::int64_t events() const { return events_; }

private:
    void down(Vec3 screen);
    void move(Vec3 screen);
    void up(Vec3 screen);
    // Somewhere to touch: mostly an object that takes touches, else any point in or near the view.
    Vec3 target();

    World& world_;
    Input& input_;
    Random random_;
    std::int64_t events_ = 0;
    // The gesture in progress: where it goes and for how many more frames.
    bool held_ = false;
    Vec3 at_{}, to_{};
    int framesLeft_ = 0;
};

}  // namespace engine
