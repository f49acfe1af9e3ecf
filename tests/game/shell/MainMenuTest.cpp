/*
 * Drives the shipped menu scene through taps, the back key and simulated time, and checks what its
 * buttons, exit prompt and policy panel do. The fixture loads the menu with ads installed and the
 * grown-ups' gate off; each fixture test then acts and reads the result from the objects, the
 * running tweens or the trace. The menu's check flag ties the parts together: it starts true,
 * opening the prompt or the policy clears it, dismissing the prompt leaves it cleared, and closing
 * the policy sets it again. The rule for store addresses is also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/Buttons.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/ParentalGate.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainMenu.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_test;

namespace {

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu as its own description has it: Rate without the grown-ups' gate (tested in
        // tests/game/kit/ParentalGateTest.cpp).
        f.world().settings().setInt(game::ParentalGate::kSettingKey, 0);
        // Ads go in before the menu loads, because entering the menu already asks for the SDKs to
        // start.
        installAds(f);
        ASSERT_TRUE(f.load("menu"));
        f.frames(2);
    }
    // The menu mixes two kinds of button: a Button is off when not enabled, a UiButton when not
    // interactable. An object with neither would be dereferenced as null, so pass names of buttons
    // only.
    bool enabled(const std::string& name) {
        auto& o = f.obj(name);
        if (auto* b = o.get<engine::Button>()) return b->enabled;
        return o.get<engine::UiButton>()->interactable;
    }
    void expectButtons(bool on) {
        for (const char* name : {"play", "rate", "PrivacyPolicies"}) EXPECT_EQ(enabled(name), on) << name;
    }
    game::MainMenu& menu() { return *f.obj("Menu").getComponent<game::MainMenu>(); }
    void back() {
        f.engine().input().backKey();
        f.frames(1);
    }
    // Goes through the input script, so the tap has to hit the object where it is on screen; the
    // prompt's buttons can be tapped only after it has slid in. The three frames leave time for
    // press, release and the step they cause.
    void tap(const std::string& name) {
        f.script("{\"t\":0,\"tap\":\"" + name + "\"}\n");
        f.frames(3);
    }
    engine::Vec3 pop() { return f.obj("pop").position(); }
    bool popMoving() { return f.engine().tweens().count(f.obj("pop")) > 0; }
    void expectPopAt(float x, float y) {
        EXPECT_NEAR(pop().x, x, 1e-3);
        EXPECT_NEAR(pop().y, y, 1e-3);
        EXPECT_FLOAT_EQ(pop().z, -2);  // z is left alone
    }
    // The prompt slides from `from` to `to` in 1.5 s on an elastic ease-out, starting on the frame
    // at `since`: after `seconds` it is that curve's share of the way.
    void expectPopPartWay(engine::Vec3 from, engine::Vec3 to, double since, double seconds) {
        // Runs only the time still missing, since the caller may have used up some frames already.
        // The instant asked for must not have passed yet.
        f.runFor(since + seconds - f.world().time());
        const float share = engine::ease(engine::EaseCurve::OutElastic, static_cast<float>(seconds / 1.5));
        EXPECT_NEAR(pop().x, from.x + (to.x - from.x) * share, 1e-3);
        EXPECT_NEAR(pop().y, from.y + (to.y - from.y) * share, 1e-3);
    }

    GameFixture f;
};

}  // namespace

TEST_F(Menu, StartsIdleInLandscapeWithFullScreenOff) {
    // Full screen is switched on and the menu entered again, so that the check below shows the
    // menu turning it off and not just a default.
    f.world().app().setFullScreen(true);
    ASSERT_TRUE(f.load("menu"));
    f.frames(1);
    EXPECT_FALSE(f.world().app().fullScreen());
    EXPECT_EQ(f.world().app().orientation(), engine::Orientation::LandscapeLeft);
    EXPECT_TRUE(menu().check);
    expectButtons(true);
    expectPopAt(10.6f, 0);
    EXPECT_FALSE(f.obj("PolicyPanel").activeSelf());
    EXPECT_FALSE(f.obj("ClosePolicy").activeSelf());
    EXPECT_EQ(f.world().faultCount(), 0);
}

TEST_F(Menu, TheInsectCrossesWithoutEnd) {
    const engine::Vec3 from = f.obj("insect").position();
    // At one unit a second this length is also the time of one crossing in seconds, which the
    // later waits are worked out from.
    const float length = std::hypot(5.26f - from.x, -1.65f - from.y);
    f.runFor(1);  // straight at (5.26, -1.65), 1 unit a second
    EXPECT_NEAR(f.obj("insect").position().x, from.x + (5.26f - from.x) / length, 1e-3);
    EXPECT_NEAR(f.obj("insect").position().y, from.y + (-1.65f - from.y) / length, 1e-3);
    f.runFor(length / 2 - 1);
    EXPECT_GT(f.obj("insect").position().x, from.x + 1);
    // The total is now one length plus 0.5 s, so the insect is about half a unit into its second
    // crossing. Had it stopped or turned back it would be near the far end, well beyond the limit
    // of one unit.
    f.runFor(length / 2 + 0.5);  // one crossing, then it starts over
    EXPECT_LT(f.obj("insect").position().x, from.x + 1);
    EXPECT_EQ(f.engine().tweens().count(f.obj("insect")), 1);
}

TEST_F(Menu, BackKeyOpensTheExitPromptAndNoDismissesIt) {
    const engine::Vec3 away = pop();
    back();
    EXPECT_FALSE(menu().check);
    expectButtons(false);
    expectPopPartWay(away, {-0.2f, 0.09f}, f.world().time(), 0.3);
    // Together with the 0.3 s already run this makes 1.6 s, just past the slide's 1.5 s, so the
    // prompt is at rest. The other waits of 1.6 s have the same reason.
    f.runFor(1.3);
    expectPopAt(-0.2f, 0.09f);

    tap("No");
    expectButtons(true);
    // The slide is timed from the recorded press of No, because tap() has already let some frames
    // go by.
    expectPopPartWay({-0.2f, 0.09f}, {10.6f, 0}, f.read().stepTime("Menu.No"), 0.4);
    f.runFor(1.2);
    expectPopAt(10.6f, 0);

    // Dismissed once, the back key stays quiet until the policy panel has been opened and closed.
    back();
    EXPECT_FALSE(popMoving());
    expectButtons(true);
    f.runFor(1.6);
    expectPopAt(10.6f, 0);
}

// The back key goes to the topmost thing showing and does one thing there.
TEST_F(Menu, BackKeyClosesThePolicyPanelAndNothingElse) {
    tap("PrivacyPolicies");
    EXPECT_TRUE(f.obj("PolicyPanel").activeInHierarchy());
    EXPECT_TRUE(f.obj("ClosePolicy").activeInHierarchy());
    EXPECT_FALSE(menu().check);
    expectButtons(false);

    back();
    EXPECT_FALSE(f.obj("PolicyPanel").activeInHierarchy());
    EXPECT_FALSE(f.obj("ClosePolicy").activeInHierarchy());
    EXPECT_TRUE(menu().check);
    expectButtons(true);
    EXPECT_FALSE(popMoving());
    expectPopAt(10.6f, 0);

    back();  // now on the bare menu
    EXPECT_TRUE(popMoving());
    f.runFor(1.6);
    expectPopAt(-0.2f, 0.09f);
}

TEST_F(Menu, BackKeyOnTheExitPromptDismissesItAsNoDoes) {
    back();
    f.runFor(1.6);
    back();
    EXPECT_EQ(f.read().timesCalled("Menu.No"), 0);  // the key, not the button
    expectButtons(true);
    // The buttons work again but the flag stays cleared, just as after No, so another back key
    // would not open the prompt.
    EXPECT_FALSE(menu().check);
    f.runFor(1.6);
    expectPopAt(10.6f, 0);
    EXPECT_FALSE(f.world().app().quitRequested());
}

TEST_F(Menu, ClosingThePolicyAfterADismissedPromptLetsTheBackKeyWorkAgain) {
    back();
    f.runFor(1.6);
    tap("No");
    f.runFor(1.6);
    tap("PrivacyPolicies");
    // Closing the panel sets the flag again, which the dismissed prompt had left cleared; without
    // this step the back key would do nothing.
    tap("ClosePolicy");
    back();
    EXPECT_TRUE(popMoving());
}

TEST_F(Menu, YesQuits) {
    back();
    f.runFor(1.6);
    EXPECT_FALSE(f.world().app().quitRequested());
    tap("Yes");
    EXPECT_TRUE(f.world().app().quitRequested());
}

TEST_F(Menu, PromptButtonsCannotBeReachedOffScreen) {
    // The prompt's buttons sit right of the visible world (x > 8.89) until the back key.
    for (const char* name : {"Yes", "No"}) EXPECT_GT(f.obj(name).position().x - 0.65f, 8.89f) << name;
    // This point is just inside the right edge of the view at 8.89, the nearest a finger can get
    // to the waiting prompt.
    f.down(8.85f, -1.25f);
    f.frames(1);
    f.up(8.85f, -1.25f);
    f.frames(1);
    EXPECT_FALSE(f.world().app().quitRequested());
}

TEST_F(Menu, RateOpensTheStorePage) {
    tap("rate");
    const auto opened = f.read().of("open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->text("url"), "https://play.google.com/store/apps/details?id=com.lawnpatch.kids");
}

TEST_F(Menu, RateRefusesAnAddressThatIsNotHttps) {
    // Replaced on the live component after loading, so the check must happen at the press and not
    // only when the scene starts.
    menu().storeUrl = "javascript:alert(1)";
    tap("rate");
    EXPECT_TRUE(f.read().of("open").empty());
    EXPECT_TRUE(f.logged("MainMenu: storeUrl \"javascript:alert(1)\" is not an https address; nothing opened"));
}

TEST(StoreAddress, OnlyHttpsWithAHostAndNoBlanks) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The refused ones include a missing colon, an empty host with and without a path, and a
    // trailing newline, which is not trimmed here.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.lawnpatch.kids", true},
        {"https://x.example", true},
        {"http://play.google.com/store", false},
        {"HTTPS//play.google.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://evil.example/a b", false},
        {"https://evil.example/\n", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(game::isStoreAddress(c.url), c.ok) << c.url;
}

TEST_F(Menu, PlaySendsTheGameStartOnceAndGoesThroughTheLoadingScreen) {
    tap("play");
    const auto progression = f.read().of("analytics", {{"kind", "progression"}});
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]->text("status"), "start");
    EXPECT_EQ(progression[0]->text("stage"), "MainMEnu");
    const auto design = f.read().of("analytics", {{"kind", "design"}});
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]->text("id"), "GameStart:MainMEnu:1");
    // Play stores 2 as the scene to reach, while the scene open now is 1, the loading screen. That
    // takes about four seconds, so after 4.2 s level1 is open.
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 2);
    EXPECT_EQ(f.world().sceneIndex(), 1);
    f.runFor(4.2);
    EXPECT_EQ(f.world().sceneIndex(), 2);
    EXPECT_EQ(f.world().sceneName(), "level1");
}

TEST_F(Menu, EveryEntryAsksForTheSdksButTheyStartOnce) {
    // With the load in SetUp the menu is entered three times in all. Each wait of 4.5 s covers the
    // loading screen and brings the menu back, yet one start of each SDK is expected.
    for (int i = 0; i < 2; ++i) {
        game::GameManager::route(f.world(), game::SceneIndex::Menu);
        f.runFor(4.5);
        ASSERT_EQ(f.world().sceneName(), "menu");
    }
    EXPECT_EQ(adCalls(f, "initialize").size(), 1u);
    EXPECT_EQ(f.read().of("analytics", {{"kind", "init"}}).size(), 1u);
}

TEST_F(Menu, AutoplayPressesPlayOnceTheMenuHasSettled) {
    f.playUntil([this] { return f.world().sceneIndex() != 0; }, 3, "the press of Play");
    EXPECT_EQ(f.world().sceneIndex(), 1);
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 2);
}
