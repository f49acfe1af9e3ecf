// The repair tool: pick-up, the target rectangles (strict, on the item's position), placing,
// washing and wiping, and the release of an item whose job is not done.
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Volumes.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"
#include "tests/game/levels/level2/Level2Fixture.h"

namespace level2_test {
namespace {

// Checks how a tool item behaves in the player's hand by moving a simulated pointer over the level
// and reading back positions, tints, sorting orders and the trace of steps and effects. A table
// with one row per item feeds the parameterized tests, while the washing and wiping tests count
// single updates of the dirt's and foam's alpha. Each test builds its own level and first plays it
// up to the step that hands the item over, since a press before that would find no tool to test.
// The target rectangles are compared with the item's position, so the tests keep the grab offset
// apart from the pointer's position.
struct Box {
    float minX, maxX, minY, maxY;
    Vec3 middle() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

// One row per item. attachedBy is the step that makes it draggable, hint is where the arrow points
// during the drag, and step is what the finished job calls. With placed true the job ends on
// entering target and the item snaps to placedAt, a local position; with placed false it must be
// worked there and stays where it is held.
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

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// ItemCase; failures then show the item's name instead of raw bytes.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.item; }

// The table is built on the first call and lives until the program ends, which lets item() hand
// out references into it.
const std::vector<ItemCase>& items() {
    static const std::vector<ItemCase> cases = {
        {"part", "AddDrag1", {0.795f, -1.598f}, {-0.5f, 2.11f, -2.85f, -1.15f}, true, {0.9f, -2.07f, 0}, 3,
         {"sound:task2", "particles:Hit_05", "sound:task"}, "WelderCome"},
        {"welder", "AddDrag2", {0.53f, -1.13f}, {-0.34f, 1.87f, -2.94f, -1.07f}, true, {1.725f, -2.128f, 0}, 5,
         {"particles:Flare", "sound:weldingSound"}, "WelderMove"},
        {"shower", "AddDrag3", {-0.26f, -0.86f}, {-2.88f, 1.87f, -3.01f, -0.29f}, false, {}, 6, {"-particles:watr", "-sound:showerS"}, "pipeOut"},
        {"Towel", "AddDrag4", {-0.26f, -0.86f}, {-2.38f, 1.73f, -2.75f, -0.91f}, false, {}, 6, {"-sound:scrubS"}, "TowelOut"},
        {"tire", "AddDrag5", {1.65f, -1.82f}, {0.79f, 2.45f, -3.29f, -1.83f}, true, {1.711f, -2.56f, 0}, 4,
         {"sound:task3", "particles:Particle11", "sound:task"}, "WrenchCome"},
        {"Wrench", "AddDragWrench", {1.77f, -2.11f}, {0.91f, 2.37f, -3.34f, -1.98f}, true, {1.827f, -2.586f, 0}, 8,
         {"sound:task"}, "Rotate1"},
        {"Oil", "AddDrag6", {-0.007f, -1.27f}, {-0.65f, 1.95f, -2.37f, -0.89f}, true, {-1.06f, -0.96f, 0}, 6, {}, "PourOil"},
    };
    return cases;
}

// Looks a row up by its exact, case-sensitive name ("Towel" but "tire"). A misspelt name throws,
// which GoogleTest reports as a failure of the calling test.
const ItemCase& item(const std::string& name) {
    for (auto& c : items())
        if (name == c.item) return c;
    throw std::runtime_error("no case " + name);
}

// The level played by the child up to the moment the item has just become draggable (its tool
// has started). f.press(item, grab) then presses it `grab` away from its middle, so the grab
// offset is -grab.
void reach(Level2& f, const ItemCase& c) {
    // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE, or they would go on to press an item without a tool.
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil(c.attachedBy));
    f.frames(1);
    ASSERT_NE(f.tool(c.item), nullptr);
}

// The sounds and particles since the mark, up to the next step.
std::vector<std::string> effectsSince(Level2& f, testing_support::TraceMark from) {
    return f.read().effects(from, f.read().nextStep(from));
}

class Level2Items : public testing::TestWithParam<ItemCase> {};

TEST_P(Level2Items, PickingUpPointsAtTheTargetAndLiftsTheItem) {
    const ItemCase& c = GetParam();
    Level2 f;
    ASSERT_NO_FATAL_FAILURE(reach(f, c));
    // The mark is taken before the press so that the click, which sounds on the press itself,
    // falls inside the range that is read back.
    const testing_support::TraceMark before = f.read().mark();
    f.press(c.item);
    const Vec3 arrow = f.obj("Arrow").position();
    EXPECT_FLOAT_EQ(arrow.x, c.hint.x);
    EXPECT_FLOAT_EQ(arrow.y, c.hint.y);
    EXPECT_EQ(f.tint("Arrow"), game::kShown);
    EXPECT_EQ(f.tint("Arrow1"), game::kHidden);
    EXPECT_NE(f.obj("Arrow").getComponent<game::DownArrowEffect>(), nullptr);
    EXPECT_EQ(f.order(c.item), 60);
    const auto played = effectsSince(f, before);
    // Fatal on purpose: front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "sound:click");
    // The shower is singled out because its spray starts with the pick-up and not on reaching the
    // mower; the exact list also fixes the order, click first.
    if (std::string(c.item) == "shower") {
        EXPECT_EQ(played, (std::vector<std::string>{"sound:click", "sound:showerS", "particles:watr"}));
    }
}

TEST_P(Level2Items, AnItemReleasedBeforeItsJobReturnsToRest) {
    const ItemCase& c = GetParam();
    Level2 f;
    ASSERT_NO_FATAL_FAILURE(reach(f, c));
    // Position and order are read before the press, because holding the item changes both (its
    // order becomes 60 and its z -2).
    const Vec3 rest = f.obj(c.item).position();
    const int restOrder = f.order(c.item);
    f.press(c.item, {0.1f, 0.1f});
    f.move(rest.x + 0.1f, 2.5f);  // up into the sky, far from every target
    f.frames(3);
    // The item was grabbed 0.1 above its middle, so it hangs 0.1 below the pointer: 2.5 - 0.1 =
    // 2.4. The highest target bound in the table is -0.29, so no job can start here.
    EXPECT_NEAR(f.obj(c.item).position().y, 2.4f, 1e-4);
    EXPECT_FLOAT_EQ(f.obj(c.item).position().z, -2);
    f.up(rest.x, 2.5f);
    f.frames(1);

    EXPECT_EQ(f.obj(c.item).position(), rest);
    EXPECT_EQ(f.order(c.item), restOrder);
    // An unfinished release clears Arrow but shows Arrow1 again; a finished job leaves both clear,
    // as AFinishedItemIsFixedAndCallsItsStep checks.
    EXPECT_EQ(f.tint("Arrow"), game::kClear);
    EXPECT_EQ(f.tint("Arrow1"), game::kShown);
    EXPECT_NE(f.tool(c.item), nullptr) << "it can be picked up again";
    // The volume is what a press hits, so it has to survive an unfinished release along with the
    // tool.
    EXPECT_NE(f.obj(c.item).get<engine::BoxVolume>(), nullptr);
    EXPECT_FALSE(f.called(c.step));
    EXPECT_FALSE(engine::soundPlaying(f.world(), "showerS"));
    EXPECT_FALSE(f.obj("watr").get<engine::ParticleEmitter>()->isPlaying());
    EXPECT_FALSE(engine::soundPlaying(f.world(), "scrubS"));
}

TEST_P(Level2Items, TheTargetTestsTheItemAndNotThePointerAndItsBoundsAreOutside) {
    const ItemCase& c = GetParam();
    Level2 f;
    ASSERT_NO_FATAL_FAILURE(reach(f, c));
    const Box& b = c.target;
    const Vec3 mid = b.middle();
    // Grabbed left of its middle: the pointer inside the rectangle, the item outside.
    f.press(c.item, {-0.3f, 0});
    // Grabbed 0.3 left of its middle, the item rides 0.3 right of the pointer. For "part", with
    // maxX 2.11, the pointer is at 2.01 inside the rectangle and the item at 2.31 outside it, so a
    // test on the pointer would end the job here.
    const Vec3 pointer{b.maxX - 0.1f, mid.y};
    f.move(pointer.x, pointer.y);
    f.frames(1);
    EXPECT_NEAR(f.obj(c.item).position().x, b.maxX + 0.2f, 1e-4);
    EXPECT_NE(f.tool(c.item), nullptr);

    const float mud = f.alpha("mud");
    const float bubbles = f.alpha("buble");
    // Each point lies on one bound with its other coordinate in the middle, so a comparison that
    // let its bound count as inside would show up by itself.
    for (Vec3 onBound : {Vec3{b.minX, mid.y}, Vec3{b.maxX, mid.y}, Vec3{mid.x, b.minY}, Vec3{mid.x, b.maxY}}) {
        f.holdItemAt(c.item, onBound);
        // Compared exactly, without a tolerance: an item a rounding error inside or outside the
        // bound would no longer tell a strict comparison from an inclusive one.
        ASSERT_EQ(f.obj(c.item).position().x, onBound.x);
        ASSERT_EQ(f.obj(c.item).position().y, onBound.y);
        EXPECT_NE(f.tool(c.item), nullptr) << "on a bound at " << onBound.x << ", " << onBound.y;
    }
    EXPECT_EQ(f.alpha("mud"), mud) << "no washing outside";
    EXPECT_EQ(f.alpha("buble"), bubbles) << "no wiping outside";
    EXPECT_FALSE(f.called(c.step));

    // A hundredth inside the left bound is enough. A placed item loses its tool at once; the
    // shower and the Towel keep theirs and show their work by lowering the alpha of "mud" or
    // "buble".
    f.holdItemAt(c.item, {b.minX + 0.01f, mid.y});
    if (c.placed) {
        EXPECT_EQ(f.tool(c.item), nullptr) << "just inside the rectangle";
    } else {
        EXPECT_LT(std::string(c.item) == "shower" ? f.alpha("mud") : f.alpha("buble"), 1.f) << "just inside";
    }
}

TEST_P(Level2Items, AFinishedItemIsFixedAndCallsItsStep) {
    const ItemCase& c = GetParam();
    Level2 f;
    ASSERT_NO_FATAL_FAILURE(reach(f, c));
    const testing_support::TraceMark before = f.read().mark();
    f.press(c.item);
    const Vec3 work = kWorkPoint.at(c.item);
    f.move(work.x, work.y);
    ASSERT_TRUE(f.runUntil([&] { return f.tool(c.item) == nullptr; }, 3, "the end of the job"));
    // Read before the pointer goes up, so it is the position at which the job ended and not an
    // effect of the release.
    const Vec3 done = f.obj(c.item).position();
    f.up(work.x, work.y);
    f.frames(1);

    engine::GameObject& o = f.obj(c.item);
    // Without its volume the finished item cannot be pressed again.
    EXPECT_EQ(o.get<engine::BoxVolume>(), nullptr);
    if (c.placed) {
        EXPECT_EQ(o.localPosition(), c.placedAt);
    } else {
        EXPECT_NEAR(done.x, work.x, 1e-4) << "finished where it is held";
        EXPECT_NEAR(done.y, work.y, 1e-4);
    }
    EXPECT_EQ(f.order(c.item), c.doneOrder);
    EXPECT_EQ(f.tint("Arrow"), game::kClear);
    EXPECT_EQ(f.tint("Arrow1"), game::kClear);
    EXPECT_TRUE(f.called(c.step));

    // What the finish played: after the pick-up's click (and the shower's spray), before the step.
    std::vector<std::string> played = effectsSince(f, before);
    // Takes as many entries from the end as the row expects: "part" plays the click and three
    // effects, and the last three are compared. The min keeps the iterator from running before
    // begin() when fewer were played, so that case fails the comparison instead.
    std::vector<std::string> finishing(played.end() - static_cast<long>(std::min(played.size(), c.effects.size())), played.end());
    EXPECT_EQ(finishing, c.effects);
}

// The item's name becomes the last part of the test's name, so names in the table must be unique
// and free of characters GoogleTest does not accept there.
INSTANTIATE_TEST_SUITE_P(SevenItems, Level2Items, testing::ValuesIn(items()),
                         [](const testing::TestParamInfo<ItemCase>& i) { return std::string(i.param.item); });

TEST(Level2Washing, TwentyUpdatesFadeTheDirtAndTheTwentyFirstFinishes) {
    Level2 f;
    ASSERT_NO_FATAL_FAILURE(reach(f, item("shower")));
    ASSERT_EQ(f.alpha("mud"), 1.f);
    ASSERT_EQ(f.alpha("buble"), 0.f);
    f.press("shower");
    const Vec3 inside = kWorkPoint.at("shower");
    f.move(inside.x, inside.y);
    for (int update = 1; update <= 20; ++update) {
        f.frames(1);
        EXPECT_NEAR(f.alpha("mud"), 1 - 0.05f * update, 1e-5) << "update " << update;
        ASSERT_NE(f.tool("shower"), nullptr) << "finished too early, at update " << update;
    }
    // Twenty steps of 0.05 from 1 would give exactly 0, but float rounding leaves the alpha a hair
    // below it. The end of the job is noticed one update later, so a change of step size or start
    // value can shift the count.
    EXPECT_LT(f.alpha("mud"), 0.f);
    EXPECT_GT(f.alpha("mud"), -0.01f);
    for (const char* dirt : {"spot", "spot2", "dust"}) EXPECT_EQ(f.alpha(dirt), f.alpha("mud")) << dirt;
    EXPECT_NEAR(f.alpha("buble"), 1, 1e-5);
    const float left = f.alpha("mud");

    f.frames(1);
    EXPECT_EQ(f.tool("shower"), nullptr);
    EXPECT_TRUE(f.called("pipeOut"));
    EXPECT_EQ(f.alpha("mud"), left) << "the finishing update fades nothing";
    EXPECT_FALSE(engine::soundPlaying(f.world(), "showerS"));
    EXPECT_FALSE(f.obj("watr").get<engine::ParticleEmitter>()->isPlaying());
}

TEST(Level2Washing, ContinuesFromTheReachedDirtAfterLeavingTheMowerOrLettingGo) {
    Level2 f;
    ASSERT_NO_FATAL_FAILURE(reach(f, item("shower")));
    const Vec3 inside = kWorkPoint.at("shower");
    const Vec3 outside{-0.4f, 1.5f};
    int fading = 0;
    // Holds the pointer at p for up to n frames and counts those in which the mud got fainter. It
    // stops once the tool is gone, so n may exceed what the job still needs.
    auto hold = [&](Vec3 p, int n) {
        f.move(p.x, p.y);
        for (int i = 0; i < n && f.tool("shower"); ++i) {
            const float a = f.alpha("mud");
            f.frames(1);
            if (f.alpha("mud") < a) ++fading;
        }
    };
    f.press("shower");
    hold(inside, 5);
    EXPECT_EQ(fading, 5);
    hold(outside, 4);
    EXPECT_EQ(fading, 5) << "no washing away from the mower";
    hold(inside, 5);
    // Ten fading updates so far: 1 - 10 * 0.05 = 0.5. The four frames outside took nothing away.
    EXPECT_NEAR(f.alpha("mud"), 0.5f, 1e-5);
    f.up(inside.x, inside.y);
    f.frames(2);
    EXPECT_NEAR(f.alpha("mud"), 0.5f, 1e-5) << "letting go keeps the progress";
    EXPECT_NEAR(f.alpha("buble"), 0.5f, 1e-5);

    f.press("shower");
    hold(inside, 30);
    // Ten updates before letting go and ten after it. The finishing update leaves the alpha as it
    // is, so it is not counted.
    EXPECT_EQ(fading, 20);
    EXPECT_TRUE(f.called("pipeOut"));
}

TEST(Level2Wiping, TheTowelTakesTwentyUpdatesAndScrubsOnlyOverTheMower) {
    Level2 f;
    ASSERT_NO_FATAL_FAILURE(reach(f, item("Towel")));
    ASSERT_NEAR(f.alpha("buble"), 1, 1e-5) << "the washing left the mower foamy";
    const Vec3 inside = kWorkPoint.at("Towel");
    f.press("Towel");
    // Unlike the shower, the towel is silent on pick-up; its sound depends on being over the
    // mower.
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
    // Five updates, then one after coming back, make six: 1 - 0.30 = 0.70. Had the frame outside
    // or the one after the release wiped as well, the value would be lower.
    const float after6 = f.alpha("buble");
    EXPECT_NEAR(after6, 1 - 6 * 0.05f, 1e-5);

    f.press("Towel");
    f.move(inside.x, inside.y);
    for (int update = 7; update <= 20; ++update) {
        f.frames(1);
        ASSERT_NE(f.tool("Towel"), nullptr) << "finished too early, at update " << update;
    }
    EXPECT_LT(f.alpha("buble"), 0.f);
    f.frames(1);
    EXPECT_EQ(f.tool("Towel"), nullptr);
    EXPECT_TRUE(f.called("TowelOut"));
    EXPECT_FALSE(engine::soundPlaying(f.world(), "scrubS"));
}

// A plain TEST sharing the parameterized suite's name: it runs once, as Level2Items, while the
// others run under SevenItems/Level2Items.
TEST(Level2Items, AnObjectThatIsNotAnItemOnlyFollows) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    f.frames(1);
    engine::GameObject& toolbox = f.obj("toolbox");
    // The toolbox is given a volume to be pressed by and the drag component by hand; the frame
    // that follows lets the component start before the press.
    toolbox.add<engine::BoxVolume>().size = {2.2f, 1.6f, 1};
    toolbox.addComponent<game::Scene2Drag>();
    f.frames(1);
    const Vec3 from = toolbox.position();
    const int before = f.order("toolbox");
    f.down(from.x, from.y);
    f.frames(1);
    // This point lies inside the rectangles of part, welder, shower, Towel and Oil, so a job
    // wrongly matched to the toolbox would have its chance to run.
    f.move(0.3f, -1.6f);  // over the mower
    f.frames(2);
    f.up(0.3f, -1.6f);
    f.frames(1);
    EXPECT_NEAR(toolbox.position().x, 0.3f, 1e-4) << "left where it was dropped";
    EXPECT_EQ(f.order("toolbox"), before);
    EXPECT_EQ(f.tint("Arrow"), game::kHidden) << "no hint";
    EXPECT_NE(toolbox.getComponent<game::Scene2Drag>(), nullptr);
    EXPECT_FALSE(f.logged("unknown step"));
}

}  // namespace
}  // namespace level2_test
