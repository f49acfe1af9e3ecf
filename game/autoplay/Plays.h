#pragma once
// The table of scene plays. Each level writes its play in its own file here and adds one line to
// plays() in Plays.cpp.
#include <string>
#include <vector>

#include "game/autoplay/Autoplay.h"

namespace game {

struct ScenePlay {
    std::string scene;
    void (*write)(engine::World& world, Play& play);
};

const std::vector<ScenePlay>& plays();

void playMenu(engine::World& world, Play& play);
void playDecorations(engine::World& world, Play& play);
void playLevel1(engine::World& world, Play& play);
void playLevel2(engine::World& world, Play& play);
void playLevel3(engine::World& world, Play& play);
void playLevel4(engine::World& world, Play& play);
void playLevel5(engine::World& world, Play& play);
void playLevel6(engine::World& world, Play& play);
void playFinal(engine::World& world, Play& play);

}  // namespace game
