#pragma once
// The mower level loaded in a whole game on simulated time: its steps in the order a whole pass
// calls them, where each item does its job, and the one gesture of its own, holding an item
// exactly on a point.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "game/levels/level2/Scene2Drag.h"
#include "tests/support/LevelFixture.h"

namespace level2_test {

using engine::Vec3;

// The steps of the level, in the order a whole pass calls them.
inline const std::vector<std::string> kLevelSteps = {
    "AddDrag1", "WelderCome", "clickWelder", "AddDrag2", "WelderMove", "WelderOut", "ShowerOn", "clickShower",
    "AddDrag3", "pipeOut", "ClothOn", "clickTowel", "AddDrag4", "TowelOut", "tireCome", "AddDrag5", "WrenchCome",
    "AddDragWrench", "Rotate1", "WrenchStop", "OilCome", "LidOn", "clickLid", "AddDrag6", "PourOil", "OilStart",
    "StopOil", "OilOut", "NextCome", "clickNext"};

// Where each item does its job (its place on the mower, or the middle of the patch it works on).
inline const std::map<std::string, Vec3> kWorkPoint = {
    {"part", {0.9f, -2.07f}},  {"welder", {1.725f, -2.128f}}, {"shower", {-0.4f, -1.6f}}, {"Towel", {-0.3f, -1.8f}},
    {"tire", {1.711f, -2.56f}}, {"Wrench", {1.827f, -2.586f}}, {"Oil", {0.3f, -1.4f}}};

class Level2 : public testing_support::LevelFixture {
public:
    Level2() : LevelFixture("level2", "Scene2") {}

    game::Scene2Drag* tool(const std::string& item) { return component<game::Scene2Drag>(item); }

    // Moves the pointer to `at` and puts the held item exactly there on the next drag update, by
    // choosing the small grab offset that the drag pattern adds to the pointer's world point there.
    void holdItemAt(const std::string& item, Vec3 at) {
        const engine::CameraView camera = engine::mainCamera(world());
        Vec3 screen = camera.worldToScreen({at.x, at.y, 0});
        screen.z = 0;
        const Vec3 p = camera.screenToWorld(screen);
        Vec3 offset = at - p;
        auto exact = [](float pointer, float& off, float target) {
            for (int i = 0; i < 64 && pointer + off != target; ++i)
                off = std::nextafter(off, pointer + off < target ? INFINITY : -INFINITY);
        };
        exact(p.x, offset.x, at.x);
        exact(p.y, offset.y, at.y);
        tool(item)->offset = offset;
        move(at.x, at.y);
        frames(1);
    }
};

}  // namespace level2_test
