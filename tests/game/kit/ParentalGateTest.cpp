// The grown-ups' gate, on the menu as the game ships it: Rate opens the store page only once the
// sum has been typed; a wrong answer opens nothing and asks again; three wrong answers in a row
// lock the gate for a minute of game time; cancel and the back key leave the menu as it was; the
// setting switches it off; the questions come from the world's seeded generator.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Random.h"
#include "engine/media/Buttons.h"
#include "engine/media/Caption.h"
#include "engine/media/UiImage.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/ParentalGate.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainMenu.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/support/GateAnswer.h"

namespace {

using shell_test::GameFixture;

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.lawnpatch.kids";

using testing_support::gateQuestion;

class Gate : public ::testing::Test {
protected:
    void SetUp() override {
        shell_test::installAds(f);
        ASSERT_TRUE(f.load("menu"));
        f.frames(2);
    }
    void tap(const std::string& name) {
        f.script("{\"t\":0,\"tap\":\"" + name + "\"}\n");
        f.frames(3);
    }
    bool up() { return f.obj("GatePanel").activeSelf(); }
    std::string text(const std::string& name) { return f.obj(name).get<engine::Caption>()->text; }
    std::string question() { return text("GateQuestion"); }
    int answer() {
        auto q = gateQuestion(question());
        EXPECT_TRUE(q) << question();
        return q ? q->first + q->second : -1;
    }
    int wrongAnswer() { return answer() == 10 ? 11 : 10; }
    void type(int number) {
        tap("GateKey" + std::to_string(number / 10));
        tap("GateKey" + std::to_string(number % 10));
    }
    std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (auto* e : f.read().of("open")) out.push_back(e->text("url"));
        return out;
    }
    int gateEvents(const std::string& what) { return f.read().count("gate", {{"do", what}}); }
    bool keysWork() {
        for (int d = 0; d < 10; ++d)
            if (!f.obj("GateKey" + std::to_string(d)).get<engine::UiButton>()->interactable) return false;
        return true;
    }

    GameFixture f;
};

TEST_F(Gate, RateOpensNothingUntilAGrownUpTypesTheSum) {
    tap("rate");
    ASSERT_TRUE(up());
    EXPECT_TRUE(gateQuestion(question())) << question();
    EXPECT_EQ(text("GateAnswer"), "? ?");
    EXPECT_TRUE(opened().empty());
    const int sum = answer();
    tap("GateKey" + std::to_string(sum / 10));
    EXPECT_EQ(text("GateAnswer"), std::to_string(sum / 10) + " ?");
    EXPECT_TRUE(up());
    EXPECT_TRUE(opened().empty());
    const auto mark = f.read().mark();
    tap("GateKey" + std::to_string(sum % 10));
    EXPECT_FALSE(up());
    EXPECT_EQ(opened(), std::vector<std::string>{kStore});
    // Solved first, and only then the store page.
    const auto& events = f.read().events();
    std::vector<std::string> order;
    for (auto i = mark; i < events.size(); ++i)
        if (events[i].ev == "gate" || events[i].ev == "open") order.push_back(events[i].ev + ":" + events[i].text("do"));
    EXPECT_EQ(order, (std::vector<std::string>{"gate:solved", "open:"}));
    EXPECT_EQ(f.read().of("gate", {{"do", "ask"}})[0]->text("who"), "MainMenu");
}

TEST_F(Gate, AWrongAnswerOpensNothingAndAsksANewSum) {
    tap("rate");
    type(wrongAnswer());
    EXPECT_TRUE(up());
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(gateEvents("wrong"), 1);
    EXPECT_EQ(text("GateNote"), "Not quite. Try this one.");
    EXPECT_EQ(text("GateAnswer"), "? ?");
    EXPECT_TRUE(gateQuestion(question())) << question();
    EXPECT_EQ(f.read().soundCount("GateWrong"), 1);
    type(answer());
    EXPECT_EQ(opened(), std::vector<std::string>{kStore});
}

TEST_F(Gate, ThreeWrongAnswersInARowLockItForAMinuteOfGameTime) {
    // The wrong answers count across openings: cancelling does not start the count again.
    tap("rate");
    type(wrongAnswer());
    tap("GateCancel");
    tap("rate");
    type(wrongAnswer());
    EXPECT_EQ(gateEvents("locked"), 0);
    type(wrongAnswer());
    ASSERT_EQ(gateEvents("locked"), 1);
    const double lockedAt = f.read().of("gate", {{"do", "locked"}})[0]->t;
    EXPECT_EQ(question(), "Please wait a minute");
    EXPECT_FALSE(keysWork());
    EXPECT_FALSE(f.obj("GateAnswer").get<engine::UiImage>()->enabled);
    const int keyPresses = static_cast<int>(f.read().stepsOf("ParentalGate").size());
    tap("GateKey1");
    EXPECT_EQ(static_cast<int>(f.read().stepsOf("ParentalGate").size()), keyPresses);  // locked keys are dead
    EXPECT_TRUE(f.world().sendStep(f.obj("ParentalGate"), "Key1"));  // even when called by name
    EXPECT_EQ(text("GateAnswer"), "");
    tap("GateCancel");

    // Asked again within the minute, it stays locked and asks nothing.
    ASSERT_TRUE(f.runUntil([&] { return f.world().time() >= lockedAt + 59.8; }, 61));
    tap("rate");
    ASSERT_TRUE(up());
    EXPECT_EQ(question(), "Please wait a minute");
    EXPECT_FALSE(keysWork());
    EXPECT_EQ(f.read().count("gate", {{"do", "ask"}}), 3);
    // A minute after the third wrong answer it asks a new sum, open as it is.
    ASSERT_TRUE(f.runUntil([&] { return gateEvents("unlocked") == 1; }, 1));
    EXPECT_NEAR(f.read().of("gate", {{"do", "unlocked"}})[0]->t, lockedAt + 60, 1.5 / 60);
    EXPECT_TRUE(keysWork());
    EXPECT_TRUE(f.obj("GateAnswer").get<engine::UiImage>()->enabled);
    EXPECT_EQ(text("GateNote"), "");
    EXPECT_TRUE(opened().empty());
    type(answer());
    EXPECT_EQ(opened(), std::vector<std::string>{kStore});
}

TEST_F(Gate, CancelLeavesTheMenuAsItWasAndItsShadeTakesTheTouches) {
    auto& menu = *f.obj("Menu").getComponent<game::MainMenu>();
    auto buttons = [&] {
        std::string s;
        for (const char* b : {"play", "rate"}) s += f.obj(b).get<engine::Button>()->enabled ? "1" : "0";
        return s + (f.obj("PrivacyPolicies").get<engine::UiButton>()->interactable ? "1" : "0");
    };
    const std::string before = buttons();
    const engine::Vec3 pop = f.obj("pop").position();
    tap("rate");
    tap("GateKey1");
    // Play and the policy lie under the shade while the gate asks.
    tap("play");
    tap("PrivacyPolicies");
    EXPECT_EQ(f.read().timesCalled("Menu.clickPlay"), 0);
    EXPECT_EQ(f.read().timesCalled("Menu.PrivacyPolicy"), 0);
    tap("GateCancel");
    EXPECT_FALSE(up());
    EXPECT_EQ(gateEvents("cancel"), 1);
    EXPECT_EQ(buttons(), before);
    EXPECT_TRUE(menu.check);
    EXPECT_EQ(f.obj("pop").position().x, pop.x);
    EXPECT_FALSE(f.obj("PolicyPanel").activeSelf());
    EXPECT_EQ(f.world().sceneName(), "menu");
    EXPECT_TRUE(opened().empty());
    // Asked again, it starts afresh; and the menu works as before.
    tap("rate");
    EXPECT_EQ(text("GateAnswer"), "? ?");
    tap("GateCancel");
    tap("play");
    EXPECT_EQ(f.read().timesCalled("Menu.clickPlay"), 1);
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 2);
}

TEST_F(Gate, TheBackKeyClosesItAndTheExitPromptsYesStaysUngated) {
    tap("rate");
    f.engine().input().backKey();
    f.frames(1);
    EXPECT_FALSE(up());
    ASSERT_EQ(f.read().count("gate", {{"do", "cancel"}, {"by", "back"}}), 1);
    f.runFor(1.6);
    EXPECT_NEAR(f.obj("pop").position().x, -0.2f, 1e-3);
    tap("Yes");
    EXPECT_TRUE(f.world().app().quitRequested());
    EXPECT_TRUE(opened().empty());
}

TEST(GateSetting, ZeroOpensAtOnceOneOrNothingAsksFirstAndABadValueSaysSoAndAsks) {
    struct Case {
        std::optional<int> setting;
        bool asks;
        const char* warning;
    } cases[] = {
        {std::nullopt, true, nullptr},
        {1, true, nullptr},
        {0, false, nullptr},
        {7, true, "lawnpatch.parentalGate is 7, not 0 or 1: the parental gate stays in front of MainMenu"},
        {-1, true, "lawnpatch.parentalGate is -1, not 0 or 1: the parental gate stays in front of MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? std::to_string(*c.setting) : "unset");
        GameFixture f;
        if (c.setting) f.world().settings().setInt(game::ParentalGate::kSettingKey, *c.setting);
        shell_test::installAds(f);
        ASSERT_TRUE(f.load("menu"));
        f.frames(2);
        f.script("{\"t\":0,\"tap\":\"rate\"}\n");
        f.frames(3);
        EXPECT_EQ(f.obj("GatePanel").activeSelf(), c.asks);
        EXPECT_EQ(f.read().count("gate"), c.asks ? 1 : 0);
        EXPECT_EQ(f.read().count("open"), c.asks ? 0 : 1);
        EXPECT_EQ(f.world().log().contains(c.warning ? c.warning : "lawnpatch.parentalGate is"), c.warning != nullptr);
        EXPECT_EQ(f.world().faultCount(), 0);
    }
}

// Twenty questions in a row, asked and cancelled, with the world's seed.
std::vector<std::string> questions(std::uint32_t seed) {
    GameFixture f;
    f.world().random().seed(seed);
    shell_test::installAds(f);
    EXPECT_TRUE(f.load("menu"));
    f.frames(2);
    auto& gate = *f.obj("ParentalGate").getComponent<game::ParentalGate>();
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) {
        game::ParentalGate::ask(f.world(), "test", [] {});
        out.push_back(f.obj("GateQuestion").get<engine::Caption>()->text);
        EXPECT_TRUE(f.world().sendStep(f.obj("ParentalGate"), "Cancel"));
        EXPECT_FALSE(gate.isOpen());
    }
    return out;
}

TEST(GateQuestions, SumsOfTwoNumbersAsWordsWithTwoDigitAnswersFromTheSeededGenerator) {
    const auto first = questions(1);
    EXPECT_EQ(questions(1), first);
    EXPECT_NE(questions(7), first);
    for (auto& q : first) {
        auto ab = gateQuestion(q);
        ASSERT_TRUE(ab) << q;
        EXPECT_GE(ab->first, 2) << q;
        EXPECT_GE(ab->second, 2) << q;
        EXPECT_GE(ab->first + ab->second, 10) << q;  // two digits: never one lucky tap
    }
}

TEST_F(Gate, ASceneWithoutItsGateOpensNothingAndSaysSo) {
    f.world().destroy(f.obj("ParentalGate"));
    f.frames(1);
    tap("rate");
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(f.world().log().contains("MainMenu: there is no parental gate in this scene; nothing opened"));
    EXPECT_EQ(f.world().faultCount(), 1);
}

}  // namespace
