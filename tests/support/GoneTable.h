#pragma once
// What a level sends away, checked where a played run leaves it: when the step has been called
// for the k-th time, every sprite of the object and of its children lies outside what the main
// camera shows at that moment (a camera that pans is where the run has taken it).
#include <functional>
#include <vector>

#include "tests/support/LevelFixture.h"
#include "tests/support/MotionTable.h"

namespace testing_support {

struct GoneRow {
    const char* what;    // the behaviour, as the row's failure names it
    const char* object;
    const char* step;    // bare: the controller's; "Object.step": another object's; null: the
                         // first frame after which `when` holds
    int call;            // the k-th call, from 1
    double after = 0;    // seconds after the call
    std::function<bool()> when = {};  // for a departure that no step marks
};

// Plays the level (its scene loaded in `f`, not yet played, or played to where the rows begin)
// for at most `seconds` and checks every row once; a row whose moment does not come before the
// time is up or the scene changes fails.
void checkGone(LevelFixture& f, const std::vector<GoneRow>& rows, double seconds = 200,
               Play play = Play::Child);

}  // namespace testing_support
