/*
 * Checks the game state that lives as long as the process, and the scene table that its numbers
 * index. That state outlives a single test, so a test that reads starting values calls
 * resetProcessState() first. route() leaves the destination in sceneNumber and brings up the
 * loading screen at index 1, which opens the stored scene later.
 */
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/shell/GameManager.h"
#include "tests/game/shell/ShellTestSupport.h"

using game::GameManager;

TEST(GameManager, StartsWithTheGivenValues) {
    game::resetProcessState();
    const GameManager& g = GameManager::Instance();
    EXPECT_EQ(g.sceneNumber, 0);
    EXPECT_EQ(g.EndCount, 0);
    EXPECT_EQ(g.ColliderCount, 0);
    EXPECT_EQ(g.PestNum, 0);
    EXPECT_EQ(g.LeftCount, 0);
    EXPECT_EQ(GameManager::CounterAdNumber, 0);
    const int selections[] = {g.i_TruckNo,      g.i_TruckColorNo,  g.i_SelectedCar,   g.i_SelectedColor,
                              g.i_SelectedSticker, g.i_SelectedAddon, g.i_SelectedLight, g.i_SelectedTyre,
                              g.i_SelectedSmiley,  g.i_SelectedBg};
    // Matched by position with the array above, so both must keep the same order: i_TruckColorNo
    // is second and starts at 3, i_SelectedTyre is eighth and starts at 1.
    const int expected[] = {1, 3, 1, 1, 0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(selections[i], expected[i]) << "selection field " << i;
    EXPECT_FALSE(g.b_FirstTimeGame);
    EXPECT_FALSE(g.b_BtnEnabled);
    EXPECT_TRUE(g.s_DialogObjectName.empty());
    EXPECT_TRUE(g.HandObject.empty());
}

TEST(GameManager, IsOnePerProcessUntilTheProcessEnds) {
    game::resetProcessState();
    GameManager& first = GameManager::Instance();
    first.EndCount = 3;
    GameManager::CounterAdNumber = 7;
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_EQ(GameManager::Instance().EndCount, 3);

    game::resetProcessState();
    EXPECT_EQ(GameManager::Instance().EndCount, 0);
    EXPECT_EQ(GameManager::CounterAdNumber, 0);
}

TEST(GameManager, RouteStoresTheNextSceneAndOpensTheLoadingScreen) {
    shell_test::GameFixture f;
    ASSERT_TRUE(f.load("loading"));
    f.frames(1);
    GameManager::route(f.world(), game::SceneIndex::Level3);
    // Menu and loading take indexes 0 and 1 and level1 sits at 2, so Level3 is stored as 4.
    EXPECT_EQ(GameManager::Instance().sceneNumber, 4);
    f.frames(1);
    EXPECT_EQ(f.world().sceneIndex(), 1);
    EXPECT_EQ(GameManager::Instance().sceneNumber, 4);
}

TEST(GameBuild, TableRoutesThroughIndexOneAndLeavesTheLaunchSceneOut) {
    const auto table = game::buildTable();
    // Stops the test here on a wrong size, since the reads below index up to 8.
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0], "menu");
    EXPECT_EQ(table[1], "loading");
    EXPECT_EQ(table[2], "level1");
    EXPECT_EQ(table[8], "final");
    for (auto& name : table) EXPECT_NE(name, "boot");
}
