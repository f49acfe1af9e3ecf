// Level 4's scene: the storm it starts in, a layout in which every pass's mower reaches the end
// of the lawn and everything sent away leaves the screen, and a scene that lacks an object.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/media/Camera.h"
#include "engine/physics/Volumes.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/Game.h"
#include "tests/support/SceneFiles.h"
#include "tests/game/levels/level4/Level4Fixture.h"

namespace level4test {
namespace {

std::string sceneText() { return testing_support::sceneFileText("level4"); }

using testing_support::withoutObject;

TEST(Level4Scene, StartsInTheStormWithTheGrassAndTheSunnySkyUnseen) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.frames(1);
    EXPECT_FLOAT_EQ(engine::mainCamera(f.world()).orthoSize, 3);
    for (const char* g : {"grass1", "grass2", "grass3", "grass4", "grass5", "grass6"}) EXPECT_LT(f.alpha(g), 1) << g;
    EXPECT_GT(f.alpha("bg2"), 0);
    EXPECT_FLOAT_EQ(f.alpha("bgSunny"), 0);
    EXPECT_FALSE(f.obj("mownLawn").activeSelf());
    EXPECT_FALSE(f.enabled("Next"));
    const float right = engine::mainCamera(f.world()).halfWidth();
    for (const char* away : {"Plant1", "Plant2", "Plant3", "Plant4"})
        EXPECT_GT(f.at(away).x - f.obj(away).get<engine::Sprite>()->size.x / 2, right) << away << " should wait off screen";
    EXPECT_LT(f.at("Next").y + 0.7f, -3) << "Next should wait below the screen";
    // Where the level sends things away to is off screen: the caption and the finished mowers.
    EXPECT_GT(15.33f - f.obj("text").get<engine::Sprite>()->size.x / 2, right);
    EXPECT_GT(45 - 1, right);
}

// Driven from its start, each pass's mower brings its own detector into "EndCollider" while the
// mower is still on the screen, and before that no other detector meets it.
TEST(Level4Scene, EachMowerReachesTheEndOfTheLawnOnScreen) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    engine::GameObject& end = f.obj("EndCollider");
    const engine::WorldBox e = engine::worldBox(end, *end.get<engine::BoxVolume>());
    const float right = engine::mainCamera(f.world()).halfWidth();
    for (const Pass& p : kPasses) {
        SCOPED_TRACE(p.mower);
        engine::GameObject& mower = f.obj(p.mower);
        engine::GameObject& detector = f.obj(p.detector);
        ASSERT_EQ(mower.child(0), &detector) << "the detector is child 0, the wheels 1 and 2";
        ASSERT_NE(mower.child(2), nullptr);
        mower.setLocalPosition(p.start);
        float reached = 0;
        for (float x = p.start.x; x < 11; x += 0.01f) {
            mower.setPosition({x, p.start.y, 0});
            const engine::WorldBox d = engine::worldBox(detector, *detector.get<engine::BoxVolume>());
            if (d.max.x > e.min.x && d.min.x < e.max.x && d.max.y > e.min.y && d.min.y < e.max.y) {
                reached = x;
                break;
            }
        }
        EXPECT_GT(reached, p.start.x + 3) << "the row is too short";
        EXPECT_LT(reached + mower.get<engine::Sprite>()->size.x / 2, right) << "the mower leaves the screen first";
    }
}

TEST(Level4Scene, LacksNoObjectTheLevelNeedsAndRefusesAnyMissingOne) {
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    const std::string text = sceneText();
    const auto scene = engine::parseScene(text, "scenes/level4.json", registry);
    EXPECT_TRUE(scene) << scene.errors().front();
    struct Missing {
        const char* name;
        const char* neededBy;
    };
    for (const Missing m : {Missing{"grass4", "Scene4"}, Missing{"Fireball", "Scene4"}, Missing{"Hit_03", "Scene4"},
                            Missing{"EndCollider", "MachineCollider1"}, Missing{"Arrow", "Scene4"}}) {
        const auto without = engine::parseScene(withoutObject(text, m.name), "scenes/level4.json", registry);
        EXPECT_FALSE(without) << m.name;
        const auto& missing = without.errors();
        ASSERT_FALSE(missing.empty()) << m.name;
        const std::string line = std::string("scenes/level4.json: object \"") + m.name + "\" needed by " + m.neededBy + " is missing";
        EXPECT_NE(std::find(missing.begin(), missing.end(), line), missing.end()) << missing.front();
    }
}

}  // namespace
}  // namespace level4test
