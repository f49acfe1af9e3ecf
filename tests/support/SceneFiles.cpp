/*
 * Reads scene files from the assets folder as text and edits that text by way of a JSON tree.
 */
#include "tests/support/SceneFiles.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scenefile/SceneLoader.h"

namespace testing_support {

std::string sceneFileText(const std::string& scene) {
    std::string text;
    EXPECT_TRUE(engine::readTextFile(engine::defaultAssetsDir() + "/scenes/" + scene + ".json", text)) << scene;
    return text;
}

std::string withoutObject(const std::string& sceneText, const std::string& name) {
    nlohmann::json scene = nlohmann::json::parse(sceneText);
    auto& objects = scene["objects"];
    // An object without a name counts as having an empty one, so it stays when a non-empty name is
    // given.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const nlohmann::json& o) { return o.value("name", "") == name; }),
                  objects.end());
    return scene.dump();
}

}  // namespace testing_support
