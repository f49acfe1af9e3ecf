#pragma once
// The scene the loading screen is about to open, built into a world of its own (its objects as
// the scene file places them, nothing run, nothing traced), so that a program that draws can ready
// that scene's pictures while the loading screen shows.
#include <memory>

#include "engine/runtime/Engine.h"

namespace apps {

class Session;

class UpcomingScene {
public:
    // While the session shows the loading screen, the world of the scene it opens next (built on
    // the loading screen's first frame); else null, and the last one is let go. Null too when the
    // next scene cannot be built on its own.
    const engine::World* of(Session& session);

private:
    std::unique_ptr<engine::Engine> engine_;
    int builtFor_ = -1;  // the world's scene load the upcoming scene was built for
};

}  // namespace apps
