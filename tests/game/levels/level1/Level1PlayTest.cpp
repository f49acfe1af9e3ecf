// The simulated child plays the trolley level through to the loading screen with pointer
// input only.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/autoplay/Autoplay.h"
#include "game/shell/GameManager.h"
#include "tests/game/levels/level1/Level1World.h"

namespace {

TEST(Level1Play, TheChildLoadsAllFivePartsAndTapsNext) {
    level1_test::Level1World w(false);
    ASSERT_TRUE(w.loaded);
    game::Autoplayer child(w.f.world(), w.f.player());
    for (int frame = 0; frame < 40 * 60 && w.f.world().sceneName() == "level1"; ++frame) {
        child.beforeFrame();
        w.f.frames(1);
    }
    EXPECT_EQ(w.f.world().sceneName(), "loading");
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 3);
    int landings = 0;
    for (auto* e : w.f.trace().of("log"))
        if (e->text("text") == "in req") ++landings;
    EXPECT_EQ(landings, 5);
    const auto steps = w.f.steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Scene1.clickNext"), 1);
}

}  // namespace
