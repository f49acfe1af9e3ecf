#pragma once
// Motion over time, as a table: each row is one tween a level starts, read part-way through. After
// the k-th call of a step, an object's property runs from where the step found it to `to` over
// `seconds` (after `delay`) along `ease`; the row reads it at a few moments and expects it where
// the curve puts it then. A wrong duration, ease, direction or size puts it elsewhere.
//
// checkMotion() lets the simulated child play the level and reads every row on the way, in one
// run: rows need not be in order.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/EaseCurve.h"
#include "tests/support/LevelFixture.h"

namespace testing_support {

enum class Reading { X, Y, LocalX, LocalY, Angle, ScaleX, ScaleY };

struct MotionRow {
    const char* what;  // the behaviour, as the row's failure names it
    const char* step;  // bare: the controller's; "Object.step": another object's; null: the
                       // scene's start, or the first frame after which `startsWhen` holds
    int call;          // the k-th call of the step, from 1
    const char* object;
    Reading reading;
    float to;          // an angle as the tween is asked for: more than half a turn away it is
                       // brought one turn nearer, as the tween engine does
    float seconds;
    float delay;
    engine::EaseCurve ease;
    std::vector<double> at;  // moments after the step, in seconds
    float speed = 0;         // units (degrees) a second in place of `seconds`: the time is then the
                             // way the run finds to go over the speed
    std::function<bool()> startsWhen = {};  // for a move that no step starts
};

float readingOf(engine::GameObject& object, Reading reading);
// How often each of a table's steps has been called in a played run, read from the trace lines
// added since the last count (bare names are the controller's; null counts nothing).
class StepCalls {
public:
    StepCalls(const LevelFixture& f, const std::vector<const char*>& steps);
    void count();
    int of(std::size_t row) const { return calls_[row]; }

private:
    const LevelFixture& f_;
    std::vector<std::string> names_;
    std::vector<int> calls_;
    TraceMark counted_ = 0;
};

// Whether the simulated child plays on while the rows are read, or time only runs.
enum class Play { Child, TimeOnly };

// Plays the level (its scene loaded in `f`, not yet played, or played to where the rows begin)
// for at most `seconds` and checks every row; each failure names the row, the moment and both
// values. A row not read when the time is up or the scene has changed fails.
void checkMotion(LevelFixture& f, const std::vector<MotionRow>& rows, double seconds = 200,
                 Play play = Play::Child);

}  // namespace testing_support
