/*
 * Runs the game from its launch scene and checks the whole start-up path: splash, loading screen,
 * menu, then play into level 1. Time is advanced in simulated seconds, taps are fed in as script
 * lines, and results are read from the recorded scene, sound, analytics and ad events. The waits
 * build on a splash of 3 seconds and loading screens of 4.
 */
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "game/Game.h"
#include "game/shell/BgSoundController.h"
#include "game/shell/GameManager.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_test;

namespace {

// A fresh process as the game starts it: SDKs, the game's hooks, then the launch scene.
class Boot : public ::testing::Test {
protected:
    void SetUp() override {
        // The SDKs and hooks go in before the scene loads, so that they are in place when its
        // objects start.
        engine::installSdks(f.world(), engine::SdkConfig{});
        game::installGameHooks(f.world());
        ASSERT_TRUE(f.load("boot"));
    }
    GameFixture f;
};

}  // namespace

TEST_F(Boot, SplashThenLoadingScreenThenMenu) {
    // Splash and loading take 3 + 4 = 7 seconds, which leaves half a second in the menu.
    f.runFor(7.5);
    const auto changes = f.read().scenes();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].name, "boot");
    EXPECT_EQ(changes[1].index, 1);
    // Allows one and a half frames, as a scene change can only land on a frame boundary.
    EXPECT_NEAR(changes[1].t, 3.0, 1.5 / 60);
    EXPECT_EQ(changes[2].index, 0);
    EXPECT_NEAR(changes[2].t - changes[1].t, 4.0, 1.5 / 60);
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 0);
    EXPECT_EQ(f.world().faultCount(), 0);
}

TEST_F(Boot, TheAdComponentAndTheMusicLiveForTheWholeRun) {
    f.runFor(3.1);
    ASSERT_EQ(f.world().sceneIndex(), 1);
    EXPECT_EQ(f.objectsNamed("AdCalls"), 1);
    EXPECT_EQ(f.objectsNamed("bgS"), 1);
    // The address is kept because a count of one could not tell the first object from a
    // replacement made after it was destroyed.
    engine::GameObject* music = &f.obj("bgS");
    EXPECT_FALSE(music->get<engine::AudioSource>()->isPlaying());  // the menu starts it

    f.runFor(5);
    ASSERT_EQ(f.world().sceneIndex(), 0);
    EXPECT_EQ(f.objectsNamed("bgS"), 1);
    EXPECT_EQ(&f.obj("bgS"), music);
    EXPECT_TRUE(music->get<engine::AudioSource>()->isPlaying());

    // Play, level 1, and back to the menu twice: still the first object, never restarted.
    f.script("{\"t\":0,\"tap\":\"play\"}\n");
    // Long enough for the 4-second loading screen between the menu and the level.
    f.runFor(4.5);
    EXPECT_EQ(f.world().sceneIndex(), 2);
    for (int i = 0; i < 2; ++i) {
        game::GameManager::route(f.world(), game::SceneIndex::Menu);
        f.runFor(4.5);
        ASSERT_EQ(f.world().sceneIndex(), 0);
    }
    EXPECT_EQ(f.objectsNamed("bgS"), 1);
    EXPECT_EQ(f.objectsNamed("AdCalls"), 1);
    EXPECT_EQ(&f.obj("bgS"), music);
    EXPECT_TRUE(music->get<engine::AudioSource>()->isPlaying());
    // Counted over the whole run, so a stop and restart between the checks would be caught even
    // though isPlaying is true at the end.
    EXPECT_EQ(f.read().soundCount("bgS", "play"), 1);
    EXPECT_EQ(f.read().soundCount("bgS", "stop"), 0);
}

TEST_F(Boot, PlayStartsLevelOneThroughTheLoadingScreen) {
    f.runFor(8);
    ASSERT_EQ(f.world().sceneIndex(), 0);
    f.script("{\"t\":0,\"tap\":\"play\"}\n");
    f.frames(2);
    EXPECT_EQ(f.world().sceneIndex(), 1);
    // While the loading screen is up, sceneNumber already holds the destination, level 1 at index
    // 2, and not the current scene.
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 2);
    f.runFor(4.2);
    EXPECT_EQ(f.world().sceneIndex(), 2);
    const auto progression = f.read().of("analytics", {{"kind", "progression"}});
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]->text("stage"), "MainMEnu");
    // The event carries no beforeInit field.
    EXPECT_EQ(progression[0]->get("beforeInit"), nullptr);
    const auto design = f.read().of("analytics", {{"kind", "design"}});
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]->text("id"), "GameStart:MainMEnu:1");
}

TEST_F(Boot, TheFirstLoadingScreenAsksForAnInterstitialAndTheSecondDoesNot) {
    f.runFor(8);
    // The counter stands at 1 after the first loading screen and 2 after the second.
    EXPECT_EQ(game::GameManager::CounterAdNumber, 1);
    f.script("{\"t\":0,\"tap\":\"play\"}\n");
    f.runFor(4.5);
    EXPECT_EQ(game::GameManager::CounterAdNumber, 2);
    // Asked at 5 s, before any network had started: nothing was ready to show.
    EXPECT_TRUE(f.logged("No Interstital was Loaded"));
    // Covers both loading screens: no show call reached the network during either.
    EXPECT_TRUE(adCalls(f, "showInterstitial").empty());
}
