#pragma once
// Keeps exactly one background-music object for the whole process. The first scene that carries
// one keeps it across every later load; a copy in a later scene (the menu's, on every return)
// destroys its whole object before that scene's first frame, so the music never breaks.
#include "engine/core/Component.h"

namespace game {

class BgSoundController : public engine::Component {
public:
    static constexpr const char* kTypeName = "BgSoundController";
    ~BgSoundController() override;

    // The surviving music component (empty until a scene with one has loaded).
    static inline BgSoundController* instance = nullptr;
    static BgSoundController* Instance() { return instance; }
    // Forgets the surviving one, as a freshly started process has it.

    void awake() override;
};

}  // namespace game
