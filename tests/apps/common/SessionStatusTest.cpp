// The exit status of a run: 1 for every error line the game writes (a level's own check, a scene
// the build table names without its file), 0 when only the simulated ad networks failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/common/Session.h"

namespace fs = std::filesystem;

namespace {

// A private copy of the game's assets, changed by the test.
struct AssetsCopy {
    fs::path dir = fs::path(::testing::TempDir()) / "session-status-assets";
    AssetsCopy() {
        fs::remove_all(dir);
        fs::copy(LP_ASSETS_DIR, dir, fs::copy_options::recursive);
    }
    ~AssetsCopy() { fs::remove_all(dir); }
    fs::path scene(const std::string& name) const { return dir / "scenes" / (name + ".json"); }
};

int errorLines(apps::Session& s) {
    int n = 0;
    for (const auto& l : s.world().log().lines()) n += l.level == engine::LogLevel::Error;
    return n;
}

// Plays `seconds` from `start` and gives the exit status.
int play(apps::Session& s, double seconds) {
    std::string error;
    EXPECT_TRUE(s.begin(error)) << error;
    for (int i = 0; i < static_cast<int>(seconds * 60) && !s.over(); ++i) s.frame(1.0 / 60);
    return s.status();
}

TEST(SessionStatus, AnErrorLineOfALevelIsExitOne) {
    AssetsCopy assets;
    nlohmann::json level1 = nlohmann::json::parse(std::ifstream(assets.scene("level1")));
    for (auto& o : level1["objects"])
        if (o["name"] == "tray_back") o.erase("parent");
    std::ofstream(assets.scene("level1")) << level1.dump();
    apps::SessionOptions o;
    o.assetsDir = assets.dir.string();
    o.start = "level1";
    apps::Session s(o);
    EXPECT_EQ(play(s, 2), 1);
    EXPECT_EQ(s.world().faultCount(), 0) << "the level writes its line itself, not as a fault of the world";
    EXPECT_EQ(errorLines(s), 1);
}

TEST(SessionStatus, ASceneOfTheGameWithoutItsFileIsOneFaultAtTheStart) {
    AssetsCopy assets;
    fs::remove(assets.scene("level2"));
    apps::SessionOptions o;
    o.assetsDir = assets.dir.string();
    apps::Session s(o);
    EXPECT_EQ(play(s, 1), 1);
    ASSERT_EQ(errorLines(s), 1);
    EXPECT_EQ(s.world().log().lines().front().text.rfind("scene \"level2\" of the game has no file scenes/level2.json", 0), 0u)
        << s.world().log().lines().front().text;
}

TEST(SessionStatus, TheAdNetworksFailuresAloneLeaveItZero) {
    apps::SessionOptions o;  // a cold start: the first loading screen's interstitial fails to load
    apps::Session s(o);
    EXPECT_EQ(play(s, 10), 0);
    EXPECT_GT(errorLines(s), 0);
}

}  // namespace
