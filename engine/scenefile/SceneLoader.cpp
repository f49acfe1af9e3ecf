#include "engine/scenefile/SceneLoader.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/scenefile/SceneAssets.h"
#include "engine/scenefile/SceneCheck.h"
#include "engine/scenefile/SceneData.h"
#include "engine/scenefile/SceneParse.h"

#ifndef LP_SOURCE_ASSETS
#define LP_SOURCE_ASSETS "assets"
#endif

namespace engine {

namespace {

// Read, then checked as a whole; null when anything is wrong.
std::shared_ptr<SceneData> readScene(const std::string& text, const std::string& label,
                                     const ComponentRegistry& registry, std::vector<std::string>& errors,
                                     const World* world, std::string_view sceneName) {
    const std::size_t before = errors.size();
    auto scene = readSceneFile(text, label, registry, errors);
    if (!scene) return nullptr;
    checkScene(*scene, registry, errors, world, sceneName);
    if (errors.size() != before) return nullptr;
    return scene;
}

}  // namespace

Result<std::shared_ptr<const SceneData>> parseScene(const std::string& text, const std::string& label,
                                                    const ComponentRegistry& registry, const World* world,
                                                    std::string_view sceneName) {
    std::vector<std::string> errors;
    auto scene = readScene(text, label, registry, errors, world, sceneName);
    if (!scene) return Result<std::shared_ptr<const SceneData>>::failure(std::move(errors));
    return std::shared_ptr<const SceneData>(std::move(scene));
}

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string defaultAssetsDir() {
    if (const char* env = std::getenv("LP_ASSETS"); env && *env) return env;
    return LP_SOURCE_ASSETS;
}

Result<std::shared_ptr<const SceneBlueprint>> SceneLoader::prepare(World& world, const std::string& name) {
    using Prepared = Result<std::shared_ptr<const SceneBlueprint>>;
    const std::string label = "scenes/" + name + ".json";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return Prepared::failure("scene name " + quote(name) + " is not a plain name");
    std::string text;
    if (!readTextFile(assetsDir_ + "/" + label, text))
        return Prepared::failure(label + ": cannot read the scene file (in " + assetsDir_ + ")");
    std::vector<std::string> errors;
    auto scene = readScene(text, label, registry_, errors, &world, name);
    if (!scene) return Prepared::failure(std::move(errors));
    readSceneAssets(*scene, world, assetsDir_, errors);
    if (!errors.empty()) return Prepared::failure(std::move(errors));
    return std::shared_ptr<const SceneBlueprint>(std::move(scene));
}

void SceneLoader::instantiate(World& world, const SceneBlueprint& blueprint) {
    instantiateScene(world, static_cast<const SceneData&>(blueprint), registry_);
}

}  // namespace engine
