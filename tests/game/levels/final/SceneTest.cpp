// A final scene that lacks what the level uses says so when it loads, in one line: a missing
// object, an unset field, a camera object without a camera, a door or end button that cannot be
// pressed, a store page that is not an https address, a grown-ups' gate that is missing or broken.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/levels/final/FinalFixture.h"

namespace final_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json& objectNamed(json& scene, const std::string& name) {
    for (auto& o : scene["objects"])
        if (o.value("name", "") == name) return o;
    throw std::runtime_error("no object " + name + " in final.json");
}

void removeObject(json& scene, const std::string& name) {
    auto& list = scene["objects"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->value("name", "") == name) {
            list.erase(it);
            return;
        }
}

json& controllerFields(json& scene) { return objectNamed(scene, "SceneFinal")["components"][0]["fields"]; }

// The game's scenes and particle looks in a folder of their own, with final.json changed; the
// fixture made while it lives reads them.
class ChangedScene {
public:
    explicit ChangedScene(const std::function<void(json&)>& change) {
        const fs::path source = fs::path(LP_ASSETS_DIR) / "scenes";
        dir_ = fs::path(::testing::TempDir()) / "final-scene-test";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        for (auto& e : fs::directory_iterator(source)) fs::copy_file(e.path(), dir_ / "scenes" / e.path().filename());
        fs::copy(fs::path(LP_ASSETS_DIR) / "particles", dir_ / "particles");
        std::ifstream in(source / "final.json");
        json scene = json::parse(in);
        change(scene);
        std::ofstream(dir_ / "scenes" / "final.json") << scene.dump(1);
        if (const char* old = std::getenv("LP_ASSETS")) before_ = old;
        setenv("LP_ASSETS", dir_.c_str(), 1);
    }
    ~ChangedScene() {
        if (before_) setenv("LP_ASSETS", before_->c_str(), 1);
        else unsetenv("LP_ASSETS");
        fs::remove_all(dir_);
    }

private:
    fs::path dir_;
    std::optional<std::string> before_;
};

struct Broken {
    const char* what;
    std::function<void(json&)> change;
    bool loads;        // the scene still loads (the fault shows when it wakes)
    const char* line;  // the one error line, or its end
};

TEST(FinalScene, WhatTheLevelUsesIsCheckedWhenItLoads) {
    const Broken cases[] = {
        {"a vegetable missing", [](json& s) { removeObject(s, "vegi7"); }, false,
         "scenes/final.json: object \"vegi7\" needed by SceneFinal is missing"},
        {"the glitter missing", [](json& s) { removeObject(s, "fairyDust"); }, false,
         "scenes/final.json: object \"fairyDust\" needed by SceneFinal is missing"},
        {"the camera field unset", [](json& s) { controllerFields(s).erase("cameraObject"); }, false,
         "field \"cameraObject\" of SceneFinal must be set (object \"SceneFinal\")"},
        {"a camera object without a camera", [](json& s) { controllerFields(s)["cameraObject"] = "sky"; }, true,
         "SceneFinal on \"SceneFinal\": cameraObject \"sky\" has no camera"},
        {"a door that is no button", [](json& s) { objectNamed(s, "truckPart1").erase("button"); }, true,
         "SceneFinal on \"SceneFinal\": \"truckPart1\" has no button to press"},
        {"a store page that is not https",
         [](json& s) { controllerFields(s)["storeUrl"] = "http://play.google.com/store/apps/details?id=x"; }, true,
         "SceneFinal on \"SceneFinal\": storeUrl \"http://play.google.com/store/apps/details?id=x\" is not an https "
         "address; Rate will open nothing"},
        {"a piece of the grown-ups' gate missing", [](json& s) { removeObject(s, "GateNote"); }, false,
         "scenes/final.json: object \"GateNote\" needed by ParentalGate is missing"},
        {"a gate key that cannot be pressed", [](json& s) { objectNamed(s, "GateKey3").erase("uiButton"); }, true,
         "ParentalGate on \"ParentalGate\": \"GateKey3\" needs a UI image, a caption and a UI button"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedScene scene(c.change);
        testing_support::GameFixture f;
        EXPECT_EQ(f.world().loadSceneNow("final"), c.loads);
        if (c.loads) f.runFor(5);  // past the truck's arrival: nothing more goes wrong
        std::vector<std::string> errors;
        for (auto& l : f.world().log().lines())
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        const std::string line = c.line;
        EXPECT_EQ(errors[0].substr(errors[0].size() - std::min(errors[0].size(), line.size())), line);
    }
}

TEST(FinalScene, TheGameSceneLoadsWithoutAFault) {
    Final f;
    ASSERT_TRUE(f.loaded);
    f.frames(2);
    EXPECT_EQ(f.world().log().errorCount(), 0);
    EXPECT_EQ(f.world().faultCount(), 0);
}

}  // namespace
}  // namespace final_test
