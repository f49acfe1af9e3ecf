#pragma once
// Keeps exactly one background-music object for the whole process, so the music never breaks
// (game/kit/ProcessSingleton.h: the first copy stays, later ones go).
#include "game/kit/ProcessSingleton.h"

namespace game {

class BgSoundController : public ProcessSingleton<BgSoundController> {
public:
    static constexpr const char* kTypeName = "BgSoundController";
    // The surviving music component (empty until a scene with one has loaded).
    static BgSoundController* Instance() { return instance; }
};

}  // namespace game
