#pragma once
// The ten pests of the vegetable patch and their arrows: "Arrow" followed by n + 1 stands above
// "insect" followed by n, so "Arrow2" marks "insect1" and "Arrow11" marks "insect10".
#include <string>

namespace engine {
class World;
}

namespace game {

inline constexpr int kPests = 10;

inline std::string pestName(int n) { return "insect" + std::to_string(n); }
inline std::string pestArrowName(int n) { return "Arrow" + std::to_string(n + 1); }

// Every pest still on its plant (the x of its local scale above 0, so a shrinking one too) has
// its arrow shown; every pest that has shrunk away has it hidden.
void showPestArrows(engine::World& world);
void hidePestArrows(engine::World& world);

}  // namespace game
