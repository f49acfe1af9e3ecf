#pragma once
// Simulator scripts: pointer operations in world coordinates, each applied on the first frame at
// or after its time, in order. They pass through the same camera conversion as a real pointer.
//   down/move/up [x, y]; press NAME (down at the object); tap NAME (down, up on the next frame);
//   drag NAME to [x, y] over N frames (then up unless hold); back; closeAd (the full-screen ad
//   that is up closes, as its close control was pressed; nothing when none is); dump NAMES or "*".
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/Trace.h"

namespace engine {

struct ScriptOp {
    enum Kind { Down, Move, Up, Press, Tap, Drag, Back, CloseAd, Dump } kind = Down;
    double t = 0;
    Vec3 point{};            // Down, Move, Up; Drag's target
    std::string object;      // Press, Tap, Drag
    int frames = 10;         // Drag
    bool hold = false;       // Drag
    std::vector<std::string> dump;  // Dump: names, or {"*"}
    int line = 0;            // where it came from
};

// Reads a script: one JSON object a line (blank lines are skipped). A bad line is the one error
// "FILE:LINE: what is wrong", and no operations.
Result<std::vector<ScriptOp>> parseScript(const std::string& text, const std::string& label);

}  // namespace engine
