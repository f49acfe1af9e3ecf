#pragma once
// The scene that comes next, built into a world of its own (its objects as the scene file places
// them, nothing run, nothing traced), so that a program that draws can ready that scene's
// pictures ahead: the one the loading screen is about to open, and during any other scene the
// loading screen itself.
#include <memory>

#include "engine/runtime/Engine.h"

namespace apps {

class Session;

class UpcomingScene {
public:
    // The world of the scene after the session's current one (built on the current one's first
    // frame, and given from the next frame on); null on that first frame and when it cannot be
    // built on its own.
    const engine::World* of(Session& session);

private:
    std::unique_ptr<engine::Engine> engine_;
    int builtFor_ = -1;    // the world's scene load the upcoming scene was built for
    int builtIndex_ = -1;  // and its build index
};

}  // namespace apps
