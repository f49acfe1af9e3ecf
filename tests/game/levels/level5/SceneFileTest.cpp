// The level's scene file: it loads with the level's types, and a copy that lacks an object the
// level or one of its tools looks up by name does not load, with a line naming the object.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scenefile/SceneLoader.h"
#include "game/Game.h"

namespace {

std::string levelScene() {
    std::ifstream in(std::string(LP_ASSETS_DIR) + "/scenes/level5.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> loadWithout(const std::string& missing) {
    auto scene = nlohmann::json::parse(levelScene());
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if ((*it)["name"] == missing) {
            objects.erase(it);
            break;
        }
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    const auto loaded = engine::parseScene(scene.dump(), "scenes/level5.json", registry);
    return loaded.errors();
}

bool mentions(const std::vector<std::string>& errors, const std::string& line) {
    for (auto& e : errors)
        if (e == line) return true;
    return false;
}

TEST(Level5Scene, LoadsAsItIs) { EXPECT_EQ(loadWithout("no such object"), std::vector<std::string>{}); }

TEST(Level5Scene, ACopyWithoutAnObjectTheLevelNeedsDoesNotLoad) {
    struct Case {
        const char* missing;
        const char* neededBy;
    };
    const Case cases[] = {
        {"Mud10", "Scene5"},        // the last of a numbered set
        {"seed10", "PacketColliders"},
        {"P7", "WaterColliders"},
        {"click", "Scene5"},        // only the tools play it: they are attached at run time
        {"packetP", "Scene5"},
        {"fairyDust", "Scene5"},
    };
    for (const Case& c : cases) {
        const auto errors = loadWithout(c.missing);
        EXPECT_TRUE(mentions(errors, "scenes/level5.json: object \"" + std::string(c.missing) + "\" needed by " +
                                         c.neededBy + " is missing"))
            << c.missing << ": " << (errors.empty() ? "loaded" : errors.front());
    }
}

}  // namespace
