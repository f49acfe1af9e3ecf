// The grown-ups' gate, on the menu as the game ships it: Rate opens the store page only once the
// sum has been typed; a wrong answer opens nothing and asks again; three wrong answers in a row
// lock the gate for a minute, also across a restart; cancel and the back key leave the menu as it
// was; the setting switches it off; the questions are fresh each launch, and blind taps pass them
// hardly ever.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Launch.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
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

using testing_support::gateAnswer;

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
        auto a = gateAnswer(question());
        EXPECT_TRUE(a) << question();
        return a ? *a : -1;
    }
    int wrongAnswer() { return answer() == 101 ? 102 : 101; }
    void type(int number) {
        for (char d : std::to_string(number)) tap(std::string("GateKey") + d);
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
    EXPECT_TRUE(gateAnswer(question())) << question();
    EXPECT_EQ(text("GateAnswer"), "? ? ?");
    EXPECT_TRUE(opened().empty());
    const std::string digits = std::to_string(answer());
    ASSERT_EQ(digits.size(), 3u);
    tap(std::string("GateKey") + digits[0]);
    EXPECT_EQ(text("GateAnswer"), digits.substr(0, 1) + " ? ?");
    tap(std::string("GateKey") + digits[1]);
    EXPECT_EQ(text("GateAnswer"), digits.substr(0, 1) + " " + digits[1] + " ?");
    EXPECT_TRUE(up());
    EXPECT_TRUE(opened().empty());
    const auto mark = f.read().mark();
    tap(std::string("GateKey") + digits[2]);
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
    EXPECT_EQ(text("GateAnswer"), "? ? ?");
    EXPECT_TRUE(gateAnswer(question())) << question();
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
    // Counted before the tap, because the digits typed earlier are already among the gate's steps;
    // the dead key must add none.
    const int keyPresses = static_cast<int>(f.read().stepsOf("ParentalGate").size());
    tap("GateKey1");
    EXPECT_EQ(static_cast<int>(f.read().stepsOf("ParentalGate").size()), keyPresses);  // locked keys are dead
    // This goes round the button, so it checks the gate's own refusal: the step is found and
    // called, yet the answer caption stays empty.
    EXPECT_TRUE(f.world().sendStep(f.obj("ParentalGate"), "Key1"));  // even when called by name
    EXPECT_EQ(text("GateAnswer"), "");
    tap("GateCancel");

    // Asked again within the minute, it stays locked and asks nothing.
    ASSERT_TRUE(f.runUntil([&] { return f.world().time() >= lockedAt + 59.8; }, 61));
    // The wait ended 59.8 s after the lock and a tap takes about 0.05 s, so the checks below still
    // fall inside the minute.
    tap("rate");
    ASSERT_TRUE(up());
    EXPECT_EQ(question(), "Please wait a minute");
    EXPECT_FALSE(keysWork());
    // One "ask" for each of the three taps on Rate, the one during the lock included. The new sum
    // after a wrong answer is not counted as another.
    EXPECT_EQ(f.read().count("gate", {{"do", "ask"}}), 3);
    // A minute after the third wrong answer it asks a new sum, open as it is.
    ASSERT_TRUE(f.runUntil([&] { return gateEvents("unlocked") == 1; }, 1));
    // The lock can only end on a frame, so the time may be off by up to a frame and a half.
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
    EXPECT_EQ(text("GateAnswer"), "? ? ?");
    tap("GateCancel");
    tap("play");
    EXPECT_EQ(f.read().timesCalled("Menu.clickPlay"), 1);
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 2);
}

// One back press closes the gate and leaves the menu as it was; the next opens the exit prompt.
TEST_F(Gate, TheBackKeyClosesItAloneAndTheExitPromptsYesStaysUngated) {
    tap("rate");
    f.engine().input().backKey();
    f.frames(1);
    EXPECT_FALSE(up());
    ASSERT_EQ(f.read().count("gate", {{"do", "cancel"}, {"by", "back"}}), 1);
    f.runFor(1.6);
    EXPECT_NEAR(f.obj("pop").position().x, 10.6f, 1e-3);
    f.engine().input().backKey();
    f.frames(1);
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
        // Set before the menu loads, so the value is there however early it is read.
        if (c.setting) f.world().settings().setInt(game::ParentalGate::kSettingKey, *c.setting);
        shell_test::installAds(f);
        ASSERT_TRUE(f.load("menu"));
        f.frames(2);
        f.script("{\"t\":0,\"tap\":\"rate\"}\n");
        f.frames(3);
        EXPECT_EQ(f.obj("GatePanel").activeSelf(), c.asks);
        EXPECT_EQ(f.read().count("gate"), c.asks ? 1 : 0);
        EXPECT_EQ(f.read().count("open"), c.asks ? 0 : 1);
        // Where no warning is expected, the shared start of the message is searched for instead,
        // so a complaint about another value would fail the case too.
        EXPECT_EQ(f.world().log().contains(c.warning ? c.warning : "lawnpatch.parentalGate is"), c.warning != nullptr);
        EXPECT_EQ(f.world().faultCount(), 0);
    }
}

// Twenty questions in a row, asked and cancelled, in a launch with this fresh seed.
std::vector<std::string> questions(std::uint32_t freshSeed, std::uint32_t worldSeed = 1) {
    GameFixture f;
    f.world().random().seed(worldSeed);
    f.world().own(std::make_unique<engine::Launch>(engine::Launch{freshSeed, engine::Launch::kFixedClock}));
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

TEST(GateQuestions, ARoundHundredPlusASmallerNumberInWordsFreshWithEachLaunch) {
    const auto first = questions(1);
    EXPECT_EQ(questions(1), first);
    EXPECT_EQ(questions(1, 99), first);  // the world's own numbers are no part of them
    for (auto& q : first) {
        auto a = gateAnswer(q);
        ASSERT_TRUE(a) << q;
        EXPECT_GE(*a, 101) << q;
        EXPECT_LE(*a, 999) << q;
        EXPECT_NE(*a % 100, 0) << q;
    }
    // Launches a second apart, as the clock seeds them, open with different questions.
    const std::uint32_t launches[] = {1767225600u, 1767225601u, 1767225602u, 1767312000u, 4000000000u, 7u};
    std::vector<std::string> openers;
    for (std::uint32_t seed : launches) openers.push_back(questions(seed).front());
    for (std::size_t i = 0; i < openers.size(); ++i)
        for (std::size_t j = i + 1; j < openers.size(); ++j) EXPECT_NE(openers[i], openers[j]) << i << " " << j;
}

TEST(GateQuestions, NumbersInWords) {
    const std::pair<int, const char*> cases[] = {{1, "one"},          {13, "thirteen"},       {20, "twenty"},
                                                 {27, "twenty-seven"}, {99, "ninety-nine"},    {100, "one hundred"},
                                                 {400, "four hundred"}, {406, "four hundred and six"}};
    for (auto& [n, words] : cases) EXPECT_EQ(game::numberInWords(n), words);
}

// A child who cannot read taps a pattern over and over (the gate takes every three taps as one
// try): two taps, three taps, always the same key, or at random. Over many launches, none of them
// passes more than one try in a hundred; and the answers' first digits are spread over 1 to 9.
TEST(GateQuestions, BlindTapsPassAtMostOneTryInAHundred) {
    const std::vector<std::string> patterns = {"1", "11", "14", "19", "111", "123", "100", "999", "147", "555", "random"};
    constexpr int kLaunches = 300, kTriesEach = 30;
    std::map<std::string, int> passes;
    std::array<int, 10> firstDigits{};
    int tries = 0;
    for (int launch = 1; launch <= kLaunches; ++launch) {
        engine::Random questions = engine::Random(static_cast<std::uint32_t>(launch)).derived(7);
        engine::Random taps(static_cast<std::uint32_t>(launch) * 31u);
        std::vector<int> answers;
        for (int t = 0; t < kTriesEach; ++t) answers.push_back(game::makeGateQuestion(questions).answer);
        for (int a : answers) ++firstDigits[static_cast<std::size_t>(std::to_string(a)[0] - '0')];
        tries += kTriesEach;
        for (const std::string& p : patterns) {
            std::size_t at = 0;
            for (int a : answers) {
                std::string typed;
                for (std::size_t i = 0; i < game::ParentalGate::kAnswerDigits; ++i)
                    typed += p == "random" ? static_cast<char>('0' + taps.range(0, 10)) : p[at++ % p.size()];
                if (typed == std::to_string(a)) ++passes[p];
            }
        }
    }
    for (const std::string& p : patterns) EXPECT_LE(passes[p] * 100, tries) << p << ": " << passes[p] << " of " << tries;
    EXPECT_EQ(firstDigits[0], 0);
    for (int d = 1; d <= 9; ++d) {
        EXPECT_GT(firstDigits[static_cast<std::size_t>(d)] * 100, tries * 8) << d;
        EXPECT_LT(firstDigits[static_cast<std::size_t>(d)] * 100, tries * 15) << d;
    }
}

// Settings kept in memory for the test, as a file would keep them between two launches.
class KeptSettings : public engine::SettingsStore {
public:
    explicit KeptSettings(std::map<std::string, int>& disk) : disk_(disk) {}
    std::map<std::string, int> load() override { return disk_; }
    bool save(const std::map<std::string, int>& values) override {
        disk_ = values;
        return true;
    }

private:
    std::map<std::string, int>& disk_;
};

// One launch of the menu at this wall-clock time, with the settings kept in `disk`.
struct Launched {
    Launched(std::map<std::string, int>& disk, std::int64_t clock, std::uint32_t seed) {
        f.world().settings().attach(std::make_unique<KeptSettings>(disk));
        f.world().own(std::make_unique<engine::Launch>(engine::Launch{seed, clock}));
        shell_test::installAds(f);
        EXPECT_TRUE(f.load("menu"));
        f.frames(2);
    }
    void tap(const std::string& name) {
        f.script("{\"t\":0,\"tap\":\"" + name + "\"}\n");
        f.frames(3);
    }
    std::string question() { return f.obj("GateQuestion").get<engine::Caption>()->text; }
    void typeWrong() {
        const int a = gateAnswer(question()).value_or(0);
        for (char d : std::to_string(a == 101 ? 102 : 101)) tap(std::string("GateKey") + d);
    }
    GameFixture f;
};

TEST(GateLock, TheLockOutlastsARestartForWhatIsLeftOfItAndNoLonger) {
    constexpr std::int64_t kStart = engine::Launch::kFixedClock;
    std::map<std::string, int> disk;
    double lockedAt = 0;
    {
        Launched first(disk, kStart, 11);
        first.tap("rate");
        for (int i = 0; i < 3; ++i) first.typeWrong();
        ASSERT_EQ(first.f.read().count("gate", {{"do", "locked"}}), 1);
        lockedAt = first.f.world().time();
    }
    ASSERT_EQ(disk.count(game::ParentalGate::kLockSettingKey), 1u);
    struct Case {
        const char* what;
        std::int64_t restartAfter;  // wall-clock seconds after the lock began
        bool locked;
        double unlocksWithin;       // game seconds after the restart
    } cases[] = {
        {"restarted at once", 1, true, 59},
        {"restarted half a minute on", 30, true, 30},
        {"restarted after the minute", 61, false, 0},
        {"the clock put back an hour", -3600, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, int> copy = disk;
        Launched again(copy, kStart + static_cast<std::int64_t>(lockedAt) + c.restartAfter, 12);
        again.tap("rate");
        EXPECT_EQ(again.question() == "Please wait a minute", c.locked) << again.question();
        if (!c.locked) continue;
        const double asked = again.f.world().time();
        ASSERT_TRUE(again.f.runUntil([&] { return again.f.read().count("gate", {{"do", "unlocked"}}) == 1; }, 61));
        EXPECT_NEAR(again.f.world().time() - asked, c.unlocksWithin, 1.5);
        // Solved, the lock is cleared from the store.
        for (char d : std::to_string(gateAnswer(again.question()).value_or(0))) again.tap(std::string("GateKey") + d);
        EXPECT_EQ(again.f.read().count("open"), 1);
        EXPECT_EQ(copy.at(game::ParentalGate::kLockSettingKey), 0);
    }
}

TEST_F(Gate, ASceneWithoutItsGateOpensNothingAndSaysSo) {
    f.world().destroy(f.obj("ParentalGate"));
    // The destroyed gate stays in the scene until the end of a frame, so one must pass before Rate
    // is tapped.
    f.frames(1);
    tap("rate");
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(f.world().log().contains("MainMenu: there is no parental gate in this scene; nothing opened"));
    // A missing gate counts as a fault, while a bad setting value only logs a warning.
    EXPECT_EQ(f.world().faultCount(), 1);
}

}  // namespace
