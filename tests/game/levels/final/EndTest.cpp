// The truck's departure and the end screen: the camera follows half a second after the door has
// shut and stops at x 4.8; the buttons come when the truck has reached x 14.5; Home leads to the
// menu and Replay to level 1, both through the loading screen; Rate opens the menu's store page
// through the same check as the menu's rate button, and with the grown-ups' gate on only once
// the gate is solved.
#include "tests/game/levels/final/FinalFixture.h"

#include "engine/media/Caption.h"
#include "game/levels/final/SceneFinal.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainMenu.h"
#include "tests/support/GateAnswer.h"

namespace final_test {
namespace {

float cameraX(Final& f) { return f.at("Main Camera").x; }

TEST(FinalEnd, TheCameraFollowsHalfASecondAfterTheDoorShutsAndStopsAtX48) {
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("TruckOut", 30));
    const double shut = f.stepTime("TruckOut");
    EXPECT_EQ(f.effectsOf("TruckOut"), (std::vector<std::string>{"sound:task", "sound:task2"}));
    // Still until the pan is asked for, 0.5 s after the door shut; moving from the next frame.
    while (!f.called("CameraMove")) {
        ASSERT_EQ(cameraX(f), -4.2f) << "at " << f.world().time() - shut << " s";
        ASSERT_LT(f.world().time(), shut + 0.6);
        f.frames(1);
    }
    EXPECT_NEAR(f.stepTime("CameraMove") - shut, 0.5, 1e-6);
    EXPECT_EQ(cameraX(f), -4.2f);
    f.frames(1);
    EXPECT_GT(cameraX(f), -4.2f);
    EXPECT_EQ(f.at("Main Camera").y, 0.f);
    EXPECT_EQ(f.at("Main Camera").z, -10.f);
    // Linear over 2.5 s: halfway there at 1.75 s, there at 3 s, and it stays.
    ASSERT_TRUE(f.runUntil([&] { return f.world().time() + 1e-9 >= shut + 1.75; }, 2));
    EXPECT_NEAR(cameraX(f), 0.3f, 1e-3);
    ASSERT_TRUE(f.runUntil([&] { return f.world().time() + 1e-9 >= shut + 3; }, 2));
    EXPECT_NEAR(cameraX(f), 4.8f, 1e-4);
    f.runFor(1.5);
    EXPECT_NEAR(cameraX(f), 4.8f, 1e-4);
}

TEST(FinalEnd, TheButtonsComeWhenTheTruckHasReachedX145) {
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("TruckOut", 30));
    const double shut = f.stepTime("TruckOut");
    // The wheels spin again as the truck leaves.
    const float wheel = f.angle("tire1");
    f.frames(2);
    EXPECT_NE(f.angle("tire1"), wheel);
    auto untouched = [&] {
        for (auto& b : kEndButtons)
            if (f.enabled(b) || f.at(b).y != 4.3f || f.hasComponent(b, "ButtonEffect") || f.hasComponent(b, "ScaleBtnEffect"))
                return false;
        return true;
    };
    while (!f.called("NextCome")) {
        ASSERT_TRUE(untouched()) << "at " << f.world().time() - shut << " s, with the truck at x " << f.at("truck").x;
        ASSERT_LT(f.world().time(), shut + 4.1);
        f.frames(1);
    }
    EXPECT_NEAR(f.stepTime("NextCome") - shut, 4.0, 1e-6);
    EXPECT_NEAR(f.at("truck").x, 14.5f, 1e-4);
    EXPECT_NEAR(f.at("truck").y, -0.66f, 1e-4);
    EXPECT_EQ(f.effectsOf("NextCome"), (std::vector<std::string>{"particles:fairyDust", "sound:task", "sound:yee"}));
    for (auto& b : kEndButtons) EXPECT_TRUE(f.enabled(b)) << b;
    EXPECT_TRUE(f.hasComponent("home", "ScaleBtnEffect"));
    EXPECT_TRUE(f.hasComponent("Reply", "ButtonEffect"));
    EXPECT_TRUE(f.hasComponent("Rate", "ButtonEffect"));
    EXPECT_TRUE(f.emitting("fairyDust"));
    f.runFor(0.25);
    expectNear(f.at("home"), {3.46f, 0.3f, 0});
    expectNear(f.at("Reply"), {5.02f, -1.04f, 0});
    expectNear(f.at("Rate"), {6.57f, 0.32f, 0});
    // All three lie inside the camera's view once it has panned, and the truck outside it.
    for (auto& b : kEndButtons) {
        EXPECT_LT(std::abs(f.at(b).x - cameraX(f)), 16.f / 9 * 3 - 0.6f) << b;
        EXPECT_LT(std::abs(f.at(b).y), 3 - 0.6f) << b;
    }
    EXPECT_GT(f.at("truck").x - 2.2f, cameraX(f) + 16.f / 9 * 3);
}

struct Exit {
    const char* button;
    const char* step;
    game::SceneIndex next;
    const char* nextScene;
};

TEST(FinalEnd, HomeLeadsToTheMenuAndReplayToLevel1ThroughTheLoadingScreen) {
    const Exit exits[] = {{"home", "clickHome", game::SceneIndex::Menu, "menu"},
                          {"Reply", "clickReply", game::SceneIndex::Level1, "level1"}};
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.button);
        Final f;
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.playUntil("NextCome", 30));
        f.runFor(0.5);
        game::GameManager::Instance().sceneNumber = -1;
        f.tap(e.button);
        EXPECT_EQ(f.timesCalled(e.step), 1);
        EXPECT_EQ(game::GameManager::Instance().sceneNumber, game::indexOf(e.next));
        ASSERT_TRUE(f.runUntil([&] { return f.world().sceneName() == e.nextScene; }, 6, e.nextScene));
        std::vector<std::string> scenes;
        for (auto& s : f.read().scenes()) scenes.push_back(s.name);
        EXPECT_EQ(scenes, (std::vector<std::string>{"final", "loading", e.nextScene}));
    }
}

TEST(FinalEnd, RateOpensTheMenusStorePageAndTheEndScreenStays) {
    std::string menuAddress;
    {
        testing_support::GameFixture menu;
        ASSERT_TRUE(menu.load("menu"));
        menuAddress = menu.obj("Menu").getComponent<game::MainMenu>()->storeUrl;
    }
    ASSERT_FALSE(menuAddress.empty());
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextCome", 30));
    f.runFor(0.5);
    game::GameManager::Instance().sceneNumber = -1;
    f.tap("Rate");
    const auto opened = f.read().of("open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->text("url"), menuAddress);
    f.runFor(1);
    EXPECT_EQ(f.world().sceneName(), "final");
    EXPECT_EQ(f.read().scenes().size(), 1u);
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, -1);
    for (auto& b : kEndButtons) EXPECT_TRUE(f.enabled(b)) << b;
}

TEST(FinalEnd, RateOpensNothingButAnHttpsAddress) {
    Final f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextCome", 30));
    f.runFor(0.5);
    f.component<game::SceneFinal>("SceneFinal")->storeUrl = "javascript:alert(1)";
    f.tap("Rate");
    EXPECT_TRUE(f.read().of("open").empty());
    EXPECT_TRUE(f.logged("SceneFinal: storeUrl \"javascript:alert(1)\" is not an https address; nothing opened"));
    EXPECT_EQ(f.world().sceneName(), "final");
}

}  // namespace
}  // namespace final_test

namespace final_test {
namespace {

// With the grown-ups' gate on, as the game ships: the end screen's Rate asks first, in the middle
// of the view the camera has panned to; cancelled, the end screen is as it was; solved, the store
// page opens.
TEST(FinalEnd, WithTheGateOnRateAsksAGrownUpFirst) {
    Final f;
    ASSERT_TRUE(f.loaded);
    f.world().settings().setInt(game::ParentalGate::kSettingKey, 1);
    ASSERT_TRUE(f.playUntil("NextCome", 30));
    f.runFor(0.5);
    game::GameManager::Instance().sceneNumber = -1;
    f.tap("Rate");
    auto& panel = f.obj("GatePanel");
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_NEAR(panel.position().x, f.at("Main Camera").x, 1e-4);
    EXPECT_NEAR(panel.position().y, f.at("Main Camera").y, 1e-4);
    EXPECT_TRUE(f.read().of("open").empty());
    f.tap("GateCancel");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(f.read().of("open").empty());
    for (auto& b : kEndButtons) EXPECT_TRUE(f.enabled(b)) << b;
    EXPECT_EQ(f.world().sceneName(), "final");
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, -1);

    f.tap("Rate");
    const std::string digits = testing_support::gateDigits(f.obj("GateQuestion").get<engine::Caption>()->text);
    ASSERT_EQ(digits.size(), 3u);
    for (char digit : digits) f.tap(std::string("GateKey") + digit);
    const auto opened = f.read().of("open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->text("url"), "https://play.google.com/store/apps/details?id=com.lawnpatch.kids");
    EXPECT_EQ(f.read().of("gate", {{"do", "ask"}})[0]->text("who"), "SceneFinal");
    EXPECT_EQ(f.world().sceneName(), "final");
}

}  // namespace
}  // namespace final_test
