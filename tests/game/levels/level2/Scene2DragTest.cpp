// The repair tool: pick-up, the target rectangles (strict, on the item's position), placing,
// washing and wiping, and the release of an item whose job is not done.
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "engine/physics/Volumes.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"
#include "tests/game/levels/level2/Level2Run.h"

namespace level2_test {
namespace {

struct Box {
    float minX, maxX, minY, maxY;
    Vec3 middle() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

struct ItemCase {
    const char* item;
    const char* attachedBy;
    Vec3 hint;
    Box target;
    bool placed;
    Vec3 placedAt;
    int doneOrder;
    std::vector<std::string> effects;  // when done, in order ("-name": stopped)
    const char* step;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.item; }

const std::vector<ItemCase>& items() {
    static const std::vector<ItemCase> cases = {
        {"part", "AddDrag1", {0.795f, -1.598f}, {-0.5f, 2.11f, -2.85f, -1.15f}, true, {0.9f, -2.07f, 0}, 3,
         {"task2", "Hit_05", "task"}, "WelderCome"},
        {"welder", "AddDrag2", {0.53f, -1.13f}, {-0.34f, 1.87f, -2.94f, -1.07f}, true, {1.725f, -2.128f, 0}, 5,
         {"Flare", "weldingSound"}, "WelderMove"},
        {"shower", "AddDrag3", {-0.26f, -0.86f}, {-2.88f, 1.87f, -3.01f, -0.29f}, false, {}, 6, {"-watr", "-showerS"}, "pipeOut"},
        {"Towel", "AddDrag4", {-0.26f, -0.86f}, {-2.38f, 1.73f, -2.75f, -0.91f}, false, {}, 6, {"-scrubS"}, "TowelOut"},
        {"tire", "AddDrag5", {1.65f, -1.82f}, {0.79f, 2.45f, -3.29f, -1.83f}, true, {1.711f, -2.56f, 0}, 4,
         {"task3", "Particle11", "task"}, "WrenchCome"},
        {"Wrench", "AddDragWrench", {1.77f, -2.11f}, {0.91f, 2.37f, -3.34f, -1.98f}, true, {1.827f, -2.586f, 0}, 8,
         {"task"}, "Rotate1"},
        {"Oil", "AddDrag6", {-0.007f, -1.27f}, {-0.65f, 1.95f, -2.37f, -0.89f}, true, {-1.06f, -0.96f, 0}, 6, {}, "PourOil"},
    };
    return cases;
}

const ItemCase& item(const std::string& name) {
    for (auto& c : items())
        if (name == c.item) return c;
    throw std::runtime_error("no case " + name);
}

// The level up to the moment the item has just become draggable (its tool has started).
void reach(GameFixture& f, const ItemCase& c) {
    ASSERT_TRUE(f.load("level2"));
    ASSERT_TRUE(playUntil(f, c.attachedBy));
    f.frames(1);
    ASSERT_NE(tool(f, c.item), nullptr);
}

// Presses the item `grab` away from its middle, so the grab offset is -grab.
void press(GameFixture& f, const std::string& item, Vec3 grab = {}) {
    const Vec3 p = f.obj(item).position() + grab;
    f.down(p.x, p.y);
    f.frames(1);
}

std::vector<std::string> effectsSince(GameFixture& f, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < f.trace().events.size(); ++i) {
        auto& e = f.trace().events[i];
        if (e.ev == "step") break;
        if (e.ev == "sound" || e.ev == "particles") out.push_back((e.text("do") == "stop" ? "-" : "") + e.text("name"));
    }
    return out;
}

class Level2Items : public testing::TestWithParam<ItemCase> {};

TEST_P(Level2Items, PickingUpPointsAtTheTargetAndLiftsTheItem) {
    const ItemCase& c = GetParam();
    GameFixture f;
    reach(f, c);
    const std::size_t before = f.trace().events.size();
    press(f, c.item);
    const Vec3 arrow = f.obj("Arrow").position();
    EXPECT_FLOAT_EQ(arrow.x, c.hint.x);
    EXPECT_FLOAT_EQ(arrow.y, c.hint.y);
    EXPECT_EQ(tint(f, "Arrow"), game::kShown);
    EXPECT_EQ(tint(f, "Arrow1"), game::kHidden);
    EXPECT_NE(f.obj("Arrow").getComponent<game::DownArrowEffect>(), nullptr);
    EXPECT_EQ(order(f, c.item), 60);
    const auto played = effectsSince(f, before);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "click");
    if (std::string(c.item) == "shower") {
        EXPECT_EQ(played, (std::vector<std::string>{"click", "showerS", "watr"}));
    }
}

TEST_P(Level2Items, AnItemReleasedBeforeItsJobReturnsToRest) {
    const ItemCase& c = GetParam();
    GameFixture f;
    reach(f, c);
    const Vec3 rest = f.obj(c.item).position();
    const int restOrder = order(f, c.item);
    press(f, c.item, {0.1f, 0.1f});
    f.move(rest.x + 0.1f, 2.5f);  // up into the sky, far from every target
    f.frames(3);
    EXPECT_NEAR(f.obj(c.item).position().y, 2.4f, 1e-4);
    EXPECT_FLOAT_EQ(f.obj(c.item).position().z, -2);
    f.up(rest.x, 2.5f);
    f.frames(1);

    EXPECT_EQ(f.obj(c.item).position(), rest);
    EXPECT_EQ(order(f, c.item), restOrder);
    EXPECT_EQ(tint(f, "Arrow"), game::kClear);
    EXPECT_EQ(tint(f, "Arrow1"), game::kShown);
    EXPECT_NE(tool(f, c.item), nullptr) << "it can be picked up again";
    EXPECT_NE(f.obj(c.item).get<engine::BoxVolume>(), nullptr);
    EXPECT_FALSE(called(f, c.step));
    EXPECT_FALSE(engine::soundPlaying(f.world(), "showerS"));
    EXPECT_FALSE(f.obj("watr").get<engine::ParticleEmitter>()->isPlaying());
    EXPECT_FALSE(engine::soundPlaying(f.world(), "scrubS"));
}

TEST_P(Level2Items, TheTargetTestsTheItemAndNotThePointerAndItsBoundsAreOutside) {
    const ItemCase& c = GetParam();
    GameFixture f;
    reach(f, c);
    const Box& b = c.target;
    const Vec3 mid = b.middle();
    // Grabbed left of its middle: the pointer inside the rectangle, the item outside.
    press(f, c.item, {-0.3f, 0});
    const Vec3 pointer{b.maxX - 0.1f, mid.y};
    f.move(pointer.x, pointer.y);
    f.frames(1);
    EXPECT_NEAR(f.obj(c.item).position().x, b.maxX + 0.2f, 1e-4);
    EXPECT_NE(tool(f, c.item), nullptr);

    const float mud = alpha(f, "mud");
    const float bubbles = alpha(f, "buble");
    for (Vec3 onBound : {Vec3{b.minX, mid.y}, Vec3{b.maxX, mid.y}, Vec3{mid.x, b.minY}, Vec3{mid.x, b.maxY}}) {
        holdItemAt(f, c.item, onBound);
        ASSERT_EQ(f.obj(c.item).position().x, onBound.x);
        ASSERT_EQ(f.obj(c.item).position().y, onBound.y);
        EXPECT_NE(tool(f, c.item), nullptr) << "on a bound at " << onBound.x << ", " << onBound.y;
    }
    EXPECT_EQ(alpha(f, "mud"), mud) << "no washing outside";
    EXPECT_EQ(alpha(f, "buble"), bubbles) << "no wiping outside";
    EXPECT_FALSE(called(f, c.step));

    holdItemAt(f, c.item, {b.minX + 0.01f, mid.y});
    if (c.placed) {
        EXPECT_EQ(tool(f, c.item), nullptr) << "just inside the rectangle";
    } else {
        EXPECT_LT(std::string(c.item) == "shower" ? alpha(f, "mud") : alpha(f, "buble"), 1.f) << "just inside";
    }
}

TEST_P(Level2Items, AFinishedItemIsFixedAndCallsItsStep) {
    const ItemCase& c = GetParam();
    GameFixture f;
    reach(f, c);
    const std::size_t before = f.trace().events.size();
    press(f, c.item);
    const Vec3 work = kWorkPoint.at(c.item);
    f.move(work.x, work.y);
    ASSERT_TRUE(runUntil(f, [&] { return tool(f, c.item) == nullptr; }, 3));
    const Vec3 done = f.obj(c.item).position();
    f.up(work.x, work.y);
    f.frames(1);

    engine::GameObject& o = f.obj(c.item);
    EXPECT_EQ(o.get<engine::BoxVolume>(), nullptr);
    if (c.placed) {
        EXPECT_EQ(o.localPosition(), c.placedAt);
    } else {
        EXPECT_NEAR(done.x, work.x, 1e-4) << "finished where it is held";
        EXPECT_NEAR(done.y, work.y, 1e-4);
    }
    EXPECT_EQ(order(f, c.item), c.doneOrder);
    EXPECT_EQ(tint(f, "Arrow"), game::kClear);
    EXPECT_EQ(tint(f, "Arrow1"), game::kClear);
    EXPECT_TRUE(called(f, c.step));

    // What the finish played: after the pick-up's click (and the shower's spray), before the step.
    std::vector<std::string> played = effectsSince(f, before);
    std::vector<std::string> finishing(played.end() - static_cast<long>(std::min(played.size(), c.effects.size())), played.end());
    EXPECT_EQ(finishing, c.effects);
}

INSTANTIATE_TEST_SUITE_P(SevenItems, Level2Items, testing::ValuesIn(items()),
                         [](const testing::TestParamInfo<ItemCase>& i) { return std::string(i.param.item); });

TEST(Level2Washing, TwentyUpdatesFadeTheDirtAndTheTwentyFirstFinishes) {
    GameFixture f;
    reach(f, item("shower"));
    ASSERT_EQ(alpha(f, "mud"), 1.f);
    ASSERT_EQ(alpha(f, "buble"), 0.f);
    press(f, "shower");
    const Vec3 inside = kWorkPoint.at("shower");
    f.move(inside.x, inside.y);
    for (int update = 1; update <= 20; ++update) {
        f.frames(1);
        EXPECT_NEAR(alpha(f, "mud"), 1 - 0.05f * update, 1e-5) << "update " << update;
        ASSERT_NE(tool(f, "shower"), nullptr) << "finished too early, at update " << update;
    }
    EXPECT_LT(alpha(f, "mud"), 0.f);
    EXPECT_GT(alpha(f, "mud"), -0.01f);
    for (const char* dirt : {"spot", "spot2", "dust"}) EXPECT_EQ(alpha(f, dirt), alpha(f, "mud")) << dirt;
    EXPECT_NEAR(alpha(f, "buble"), 1, 1e-5);
    const float left = alpha(f, "mud");

    f.frames(1);
    EXPECT_EQ(tool(f, "shower"), nullptr);
    EXPECT_TRUE(called(f, "pipeOut"));
    EXPECT_EQ(alpha(f, "mud"), left) << "the finishing update fades nothing";
    EXPECT_FALSE(engine::soundPlaying(f.world(), "showerS"));
    EXPECT_FALSE(f.obj("watr").get<engine::ParticleEmitter>()->isPlaying());
}

TEST(Level2Washing, ContinuesFromTheReachedDirtAfterLeavingTheMowerOrLettingGo) {
    GameFixture f;
    reach(f, item("shower"));
    const Vec3 inside = kWorkPoint.at("shower");
    const Vec3 outside{-0.4f, 1.5f};
    int fading = 0;
    auto hold = [&](Vec3 p, int n) {
        f.move(p.x, p.y);
        for (int i = 0; i < n && tool(f, "shower"); ++i) {
            const float a = alpha(f, "mud");
            f.frames(1);
            if (alpha(f, "mud") < a) ++fading;
        }
    };
    press(f, "shower");
    hold(inside, 5);
    EXPECT_EQ(fading, 5);
    hold(outside, 4);
    EXPECT_EQ(fading, 5) << "no washing away from the mower";
    hold(inside, 5);
    EXPECT_NEAR(alpha(f, "mud"), 0.5f, 1e-5);
    f.up(inside.x, inside.y);
    f.frames(2);
    EXPECT_NEAR(alpha(f, "mud"), 0.5f, 1e-5) << "letting go keeps the progress";
    EXPECT_NEAR(alpha(f, "buble"), 0.5f, 1e-5);

    press(f, "shower");
    hold(inside, 30);
    EXPECT_EQ(fading, 20);
    EXPECT_TRUE(called(f, "pipeOut"));
}

TEST(Level2Wiping, TheTowelTakesTwentyUpdatesAndScrubsOnlyOverTheMower) {
    GameFixture f;
    reach(f, item("Towel"));
    ASSERT_NEAR(alpha(f, "buble"), 1, 1e-5) << "the washing left the mower foamy";
    const Vec3 inside = kWorkPoint.at("Towel");
    press(f, "Towel");
    EXPECT_FALSE(engine::soundPlaying(f.world(), "scrubS"));
    f.move(inside.x, inside.y);
    for (int update = 1; update <= 5; ++update) f.frames(1);
    EXPECT_TRUE(engine::soundPlaying(f.world(), "scrubS"));
    f.move(-0.3f, 1.5f);
    f.frames(1);
    EXPECT_FALSE(engine::soundPlaying(f.world(), "scrubS")) << "quiet away from the mower";
    f.move(inside.x, inside.y);
    f.frames(1);
    EXPECT_TRUE(engine::soundPlaying(f.world(), "scrubS"));
    f.up(inside.x, inside.y);
    f.frames(1);
    EXPECT_FALSE(engine::soundPlaying(f.world(), "scrubS")) << "quiet when let go";
    const float after6 = alpha(f, "buble");
    EXPECT_NEAR(after6, 1 - 6 * 0.05f, 1e-5);

    press(f, "Towel");
    f.move(inside.x, inside.y);
    for (int update = 7; update <= 20; ++update) {
        f.frames(1);
        ASSERT_NE(tool(f, "Towel"), nullptr) << "finished too early, at update " << update;
    }
    EXPECT_LT(alpha(f, "buble"), 0.f);
    f.frames(1);
    EXPECT_EQ(tool(f, "Towel"), nullptr);
    EXPECT_TRUE(called(f, "TowelOut"));
    EXPECT_FALSE(engine::soundPlaying(f.world(), "scrubS"));
}

TEST(Level2Items, AnObjectThatIsNotAnItemOnlyFollows) {
    GameFixture f;
    ASSERT_TRUE(f.load("level2"));
    f.frames(1);
    engine::GameObject& toolbox = f.obj("toolbox");
    toolbox.add<engine::BoxVolume>().size = {2.2f, 1.6f, 1};
    toolbox.addComponent<game::Scene2Drag>();
    f.frames(1);
    const Vec3 from = toolbox.position();
    const int before = order(f, "toolbox");
    f.down(from.x, from.y);
    f.frames(1);
    f.move(0.3f, -1.6f);  // over the mower
    f.frames(2);
    f.up(0.3f, -1.6f);
    f.frames(1);
    EXPECT_NEAR(toolbox.position().x, 0.3f, 1e-4) << "left where it was dropped";
    EXPECT_EQ(order(f, "toolbox"), before);
    EXPECT_EQ(tint(f, "Arrow"), game::kHidden) << "no hint";
    EXPECT_NE(toolbox.getComponent<game::Scene2Drag>(), nullptr);
    EXPECT_FALSE(f.logged("unknown step"));
}

}  // namespace
}  // namespace level2_test
