#pragma once
// Writes what the player did as a simulator script, so that any game a child played can be replayed
// with `lawnpatch-sim --script`: one JSON line per pointer-down, move, pointer-up, back key and
// closed full-screen ad, in
// world coordinates through the main camera of that moment, with "t" the game time of the frame
// that received it. Moves within one frame are written once, at the last place the pointer was.
#include <optional>
#include <ostream>

#include "engine/core/Math.h"

namespace engine {

class World;

class ScriptRecorder {
public:
    ScriptRecorder(World& world, std::ostream& out) : world_(world), out_(out) {}
    ~ScriptRecorder() { flush(); }
    // Points are game screen points (pixels, origin at the bottom left).
    void down(double t, Vec3 screen);
    void move(double t, Vec3 screen);
    void up(double t, Vec3 screen);
    void back(double t);
    // The player closed a full-screen ad (its close control, or the back key).
    void closeAd(double t);
    // Writes a move that is still waiting for the end of its frame.
    void flush();

private:
    void write(double t, const char* kind, Vec3 world);
    World& world_;
    std::ostream& out_;
    std::optional<std::pair<double, Vec3>> pendingMove_;
};

}  // namespace engine
