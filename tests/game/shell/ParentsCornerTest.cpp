// The parents' corner on the menu: only the grown-ups' gate leads there; its switches keep music,
// sounds and idle hints as stored settings and act at once; the back key closes it without the
// exit prompt; and a menu that starts with the music switched off stays quiet.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Caption.h"
#include "engine/media/UiImage.h"
#include "game/kit/ParentalGate.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ParentsCorner.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/support/GateAnswer.h"

namespace {

using game::ParentsCorner;
using shell_test::GameFixture;

class Corner : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() {
        game::installSoundSwitches(f.world());
        shell_test::installAds(f);
        ASSERT_TRUE(f.load("menu"));
        f.frames(2);
    }
    void tap(const std::string& name) {
        f.script("{\"t\":0,\"tap\":\"" + name + "\"}\n");
        f.frames(3);
    }
    void typeAnswer() {
        for (char d : testing_support::gateDigits(f.obj("GateQuestion").get<engine::Caption>()->text))
            tap(std::string("GateKey") + d);
    }
    void openCorner() {
        tap("parentsButton");
        ASSERT_TRUE(f.obj("GatePanel").activeSelf());
        typeAnswer();
        ASSERT_TRUE(corner().isOpen());
    }
    ParentsCorner& corner() { return *f.obj("ParentsCorner").getComponent<ParentsCorner>(); }
    std::string label(const std::string& name) { return f.obj(name).get<engine::Caption>()->text; }
    int setting(const char* key) { return f.world().settings().getInt(key, 1); }

    GameFixture f;
};

TEST_F(Corner, OnlyTheGateLeadsThereAndItsSwitchesStartOn) {
    EXPECT_FALSE(f.obj("ParentsPanel").activeSelf());
    tap("parentsButton");
    EXPECT_EQ(f.read().of("gate", {{"do", "ask"}}).at(0)->text("who"), "ParentsCorner");
    for (char d : std::string("100")) tap(std::string("GateKey") + d);  // never an answer
    tap("GateCancel");
    EXPECT_FALSE(corner().isOpen());
    EXPECT_FALSE(f.obj("ParentsPanel").activeSelf());
    tap("musicToggle");  // under a closed corner there is nothing to press
    EXPECT_EQ(f.read().count("parents"), 0);

    openCorner();
    EXPECT_TRUE(f.obj("ParentsPanel").activeSelf());
    EXPECT_EQ(label("musicToggle"), "Music: on");
    EXPECT_EQ(label("soundToggle"), "Sounds: on");
    EXPECT_EQ(label("hintsToggle"), "Idle hints: on");
    // The shade takes the touches meant for the menu.
    tap("play");
    EXPECT_EQ(f.read().timesCalled("Menu.clickPlay"), 0);
}

TEST_F(Corner, EachSwitchIsStoredAndActsAtOnce) {
    ASSERT_TRUE(f.read().soundCount("bgS") == 1);
    openCorner();
    tap("musicToggle");
    EXPECT_EQ(setting(ParentsCorner::kMusicSetting), 0);
    EXPECT_EQ(label("musicToggle"), "Music: off");
    EXPECT_LT(f.obj("musicToggle").get<engine::UiImage>()->color.a, 1.f);
    EXPECT_EQ(f.read().soundCount("bgS", "stop"), 1);
    tap("musicToggle");
    EXPECT_EQ(setting(ParentsCorner::kMusicSetting), 1);
    EXPECT_EQ(f.read().soundCount("bgS"), 2);

    tap("hintsToggle");
    EXPECT_EQ(setting(ParentsCorner::kIdleHintsSetting), 0);
    EXPECT_EQ(f.read().count("parents", {{"do", "set"}, {"setting", "lawnpatch.idleHints"}}), 1);

    tap("soundToggle");
    EXPECT_EQ(setting(ParentsCorner::kSoundSetting), 0);
    tap("ParentsClose");
    // With sounds off the gate's keys are silent; the music plays on.
    const int clicks = f.read().soundCount("GateClick");
    tap("rate");
    tap("GateKey1");
    EXPECT_EQ(f.read().soundCount("GateClick"), clicks);
    EXPECT_TRUE(engine::soundPlaying(f.world(), "bgS"));
}

TEST_F(Corner, TheBackKeyClosesItAndLeavesTheExitPromptForLater) {
    openCorner();
    const float pop = f.obj("pop").position().x;
    f.engine().input().backKey();
    f.frames(1);
    EXPECT_FALSE(corner().isOpen());
    f.runFor(1.6);
    EXPECT_EQ(f.obj("pop").position().x, pop);
    EXPECT_TRUE(f.obj("Menu").getComponent<game::MainMenu>()->check);
    f.engine().input().backKey();
    f.runFor(1.6);
    EXPECT_NEAR(f.obj("pop").position().x, -0.2f, 1e-3);
}

TEST(CornerSettings, AMenuThatStartsWithTheMusicOffStaysQuiet) {
    GameFixture f;
    f.world().settings().storeInt(ParentsCorner::kMusicSetting, 0);
    game::installSoundSwitches(f.world());
    shell_test::installAds(f);
    ASSERT_TRUE(f.load("menu"));
    f.runFor(3);
    EXPECT_EQ(f.read().soundCount("bgS"), 0);
    EXPECT_FALSE(engine::soundPlaying(f.world(), "bgS"));
    EXPECT_EQ(f.world().faultCount(), 0);
}

}  // namespace
