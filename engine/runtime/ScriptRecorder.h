#pragma once
// Writes what the player did as a simulator script, so that any game a child played can be replayed
// with `lawnpatch-sim --script`: one JSON line per pointer-down, move, pointer-up and back key that
// reached the game (the window's, the simulated child's alike), with "t" the game time of the
// frame that applied it and the pointer's world point as the input stage worked it out, and one
// per full-screen advert the player closed (a replay has no advert to press). A held pointer that
// moved is written once a frame, where it was at the end of the frame's events.
#include <ostream>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class World;

class ScriptRecorder : public Input::Watcher {
public:
    // Listens to the world's input from now on, until it is destroyed.
    ScriptRecorder(World& world, std::ostream& out);
    ~ScriptRecorder() override;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    void down(Vec3 world) override;
    void move(Vec3 world) override;
    void up(Vec3 world) override;
    void back() override;
    void closedAd() override;

private:
    void line(const std::string& what);
    void write(const char* kind, Vec3 world);
    World& world_;
    std::ostream& out_;
};

}  // namespace engine
