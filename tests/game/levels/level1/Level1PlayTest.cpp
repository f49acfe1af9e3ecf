// The simulated child plays the trolley level through to the loading screen with pointer
// input only.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "tests/game/levels/level1/Level1Fixture.h"

namespace {

TEST(Level1Play, TheChildLoadsAllFivePartsAndTapsNext) {
    level1_test::Level1 w(false);
    ASSERT_TRUE(w.loaded);
    w.playUntil([&w] { return w.world().sceneName() != "level1"; }, 40, "the end of level 1");
    EXPECT_EQ(w.world().sceneName(), "loading");
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 3);
    EXPECT_EQ(w.read().count("log", {{"text", "in req"}}), 5);
    EXPECT_EQ(w.timesCalled("clickNext"), 1);
}

}  // namespace
