/*
 * Checks the two sound helpers: background music that is carried from scene to scene, and a
 * controller that starts and stops other objects' audio sources by name. Both keep a static
 * pointer, which must be empty again once the world or the process is gone. Play and stop counts
 * come from the trace, because isPlaying() alone cannot tell an unbroken sound from a restarted
 * one.
 */
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "game/shell/BgSoundController.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundController.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_test;

TEST(BackgroundMusic, OneObjectSurvivesMenuReentriesWithoutABreak) {
    GameFixture f;
    installAds(f);
    ASSERT_TRUE(f.load("menu"));
    f.frames(2);
    // Kept for the whole test: comparing addresses later shows that the same object survived, not
    // a new one of the same name.
    engine::GameObject* music = &f.obj("bgS");
    ASSERT_TRUE(music->get<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(game::BgSoundController::Instance(), music->getComponent<game::BgSoundController>());

    for (int entry = 0; entry < 3; ++entry) {
        game::GameManager::route(f.world(), game::SceneIndex::Menu);
        f.frames(1);
        EXPECT_EQ(f.objectsNamed("bgS"), 1) << "on the loading screen, entry " << entry;
        f.runFor(4.5);
        ASSERT_EQ(f.world().sceneName(), "menu");
        EXPECT_EQ(f.objectsNamed("bgS"), 1) << "in the menu, entry " << entry;
        EXPECT_EQ(&f.obj("bgS"), music);
        EXPECT_TRUE(music->get<engine::AudioSource>()->isPlaying());
    }
    // Counted over the whole trace, so the three returns to the menu added neither a start nor a
    // stop.
    EXPECT_EQ(f.read().soundCount("bgS", "play"), 1);
    EXPECT_EQ(f.read().soundCount("bgS", "stop"), 0);
}

TEST(BackgroundMusic, TheCopyOfALaterSceneGoesBeforeItsFirstFrame) {
    GameFixture f;
    installAds(f);
    ASSERT_TRUE(f.load("menu"));
    f.frames(1);
    engine::GameObject* first = &f.obj("bgS");
    ASSERT_TRUE(f.load("menu"));  // the new copy wakes while the scene is built
    // No frame runs between the load and this count, so the second copy has to be gone by the time
    // load() returns.
    EXPECT_EQ(f.objectsNamed("bgS"), 1);
    EXPECT_EQ(&f.obj("bgS"), first);
    EXPECT_EQ(first->getComponent<game::BgSoundController>(), game::BgSoundController::instance);
}

TEST(BackgroundMusic, AGoneWorldLeavesNoSurvivorBehind) {
    {
        GameFixture f;
        installAds(f);
        ASSERT_TRUE(f.load("menu"));
        ASSERT_NE(game::BgSoundController::instance, nullptr);
    }
    // The inner block has destroyed the fixture and its world, so a pointer left here would dangle
    // into the next test.
    EXPECT_EQ(game::BgSoundController::instance, nullptr);
}

class SoundControl : public ::testing::Test {
protected:
    void SetUp() override {
        auto& o = f.world().createObject("horn");
        source = &o.add<engine::AudioSource>();
        source->clip = "horn";
        // With two seconds of sound, a call after 1 s finds the source still playing, while 1 +
        // 1.1 = 2.1 s is past the end.
        source->length = 2;
        f.frames(1);
    }
    GameFixture f;
    engine::AudioSource* source = nullptr;
};

TEST_F(SoundControl, PlayingDoesNotRestartAPlayingSource) {
    auto& sounds = game::SoundController::Inst();
    sounds.SoundPlaying(f.world(), "horn");
    EXPECT_TRUE(source->isPlaying());
    f.runFor(1);
    sounds.SoundPlaying(f.world(), "horn");
    EXPECT_EQ(f.read().soundCount("horn", "play"), 1);
    f.runFor(1.1);  // the clip has ended by itself: a new call plays it again
    EXPECT_FALSE(source->isPlaying());
    sounds.SoundPlaying(f.world(), "horn");
    EXPECT_EQ(f.read().soundCount("horn", "play"), 2);
}

TEST_F(SoundControl, StopStopsOnlyAPlayingSource) {
    auto& sounds = game::SoundController::Inst();
    // Nothing has played yet, so this call must leave no stop in the trace.
    sounds.SoundStop(f.world(), "horn");
    EXPECT_EQ(f.read().soundCount("horn", "stop"), 0);
    sounds.SoundPlaying(f.world(), "horn");
    sounds.SoundStop(f.world(), "horn");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(f.read().soundCount("horn", "stop"), 1);
}

TEST_F(SoundControl, AMissingSourceIsAnErrorLineAndNothingElse) {
    game::SoundController::Inst().SoundPlaying(f.world(), "nothing");
    EXPECT_TRUE(f.logged("SoundController: no object \"nothing\""));
    f.world().createObject("mute");
    game::SoundController::Inst().SoundStop(f.world(), "mute");
    EXPECT_TRUE(f.logged("SoundController: object \"mute\" has no audio source"));
}

TEST_F(SoundControl, InstIsMadeOnceAndBelongsToNoObject) {
    auto& first = game::SoundController::Inst();
    EXPECT_EQ(&game::SoundController::Inst(), &first);
    EXPECT_EQ(game::SoundController::inst, &first);
    // From here on first must not be used: the reset has let go of the shared controller.
    game::SoundController::resetForNewProcess();
    EXPECT_EQ(game::SoundController::inst, nullptr);
}

TEST_F(SoundControl, SceneControlsUseTheNamedSource) {
    auto& o = f.world().createObject("hornButton");
    // A step sent by name carries no sound name, so the component takes the source to control from
    // SName.
    o.addComponent<game::SoundController>().SName = "horn";
    f.frames(1);
    EXPECT_TRUE(f.world().sendStep(o, "SoundPlaying"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(f.world().sendStep(o, "SoundStop"));
    EXPECT_FALSE(source->isPlaying());
}
