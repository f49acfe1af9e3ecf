#pragma once
// The build indices of the game's scenes, in play order. Every scene change names one of these
// (GameManager::route); the build table (game/Game.cpp) lists the scene file of each.
namespace game {

enum class SceneIndex : int {
    Menu = 0,
    Loading = 1,
    Level1 = 2,
    Level2 = 3,
    Level3 = 4,
    Level4 = 5,
    Level5 = 6,
    Level6 = 7,
    Final = 8,
};

constexpr int indexOf(SceneIndex scene) { return static_cast<int>(scene); }

}  // namespace game
