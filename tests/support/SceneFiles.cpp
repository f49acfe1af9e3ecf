/*
 * Loads shipped assets for tests and reports a failed read through EXPECT checks, which don't stop
 * the function, so a caller still gets a value back after the test is marked failed.
 */
#include "tests/support/SceneFiles.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scenefile/SceneAssets.h"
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
    // An object with no name counts as "", and when nothing matches, the scene comes back with all
    // its objects and no failure.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const nlohmann::json& o) { return o.value("name", "") == name; }),
                  objects.end());
    return scene.dump();
}

engine::ParticleLook shippedLook(const std::string& effect) {
    const std::string file = engine::defaultAssetsDir() + "/particles/" + effect + ".json";
    std::string text;
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::readTextFile(file, text)) << file;
    const auto look = engine::readParticleLook(text, file, errors);
    EXPECT_TRUE(look) << (errors.empty() ? file : errors[0]);
    // A look that could not be read becomes a default one, so the optional is never dereferenced
    // empty.
    return look.value_or(engine::ParticleLook{});
}

}  // namespace testing_support
