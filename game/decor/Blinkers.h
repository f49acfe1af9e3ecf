#pragma once
// Decorations that blink their object's sprite by its tint, in timed sequences that begin afresh
// at the end of every pass and so never finish.
//  BlinkEffect: hidden (1, 1, 1, 0) for a random time in [0, 1] s, then shown (1, 1, 1, 1) for
//               another, and again. The random waits come from the decorations' own generator
//               (decorRandom), seeded from the world's seed: runs repeat, and a scene full of
//               twinkling stars leaves the game's own random numbers as they would be without it.
//  ReadyEffect: waits 0.2 s, shows (1, 1, 1, 1), waits 0.2 s, hides (1, 1, 1, 0), and again
//               from the first wait: the scene's tint for the first 0.2 s, then a blink of 0.2 s
//               shown and 0.2 s hidden, a whole blink every 0.4 s. `red` is kept for the scene;
//               nothing uses it.
// A wait lasts at least until the next frame, so each state is seen. The sequences belong to the
// component and end with it (or with its object); while the component is disabled or its object
// inactive the blinking holds, and it goes on where it stopped when they are back.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"

namespace engine {
class World;
}

namespace game {

// The decorations' random numbers: a generator of their own in each world, derived from the
// world's seed.
engine::Random& decorRandom(engine::World& world);

// Runs one step after another with waits between them, each wait in a sequence of its own.
class TimedDecoration : public engine::Component {
public:
    void onEnable() override;

protected:
    using Step = void (TimedDecoration::*)();
    // Calls `next` once `seconds` have passed (and at least one frame), if the component is still
    // there; while it is not live the call waits for onEnable.
    void waitThen(double seconds, Step next);
    // The object's sprite; a missing one is a fault line (the scene loader checks it for scenes).
    bool hasSprite();
    void tint(float alpha);

private:
    Step held_ = nullptr;
};

class BlinkEffect : public TimedDecoration {
public:
    static constexpr const char* kTypeName = "BlinkEffect";
    float time = 0;  // the current random wait, in seconds
    void start() override;

private:
    void hideThenWait();
    void showThenWait();
};

class ReadyEffect : public TimedDecoration {
public:
    static constexpr const char* kTypeName = "ReadyEffect";
    engine::ObjectRef red;
    void start() override;

private:
    void waitToShow();
    void show();
    void hide();
};

}  // namespace game
