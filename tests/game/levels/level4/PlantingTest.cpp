// The planting: each plant comes to its waiting place and pulses; held, it points the arrow at its
// bed; strictly inside its bed's rectangle it is planted at once, with its own sound and burst,
// and the next plant comes; dropped elsewhere it goes back. Then Next comes and leads to level 5.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/shell/GameManager.h"
#include "tests/game/levels/level4/Level4Fixture.h"

namespace level4test {
namespace {

const engine::Vec3 kHints[] = {{-3.23f, 0.16f, 0}, {-2.14f, 0.16f, 0}, {-1.01f, 0.16f, 0}, {1.14f, 0.16f, 0}};

engine::Vec3 middleOf(const Box& b) { return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, 0}; }

bool inOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    auto at = got.begin();
    for (const auto& w : want) {
        at = std::find(at, got.end(), w);
        if (at == got.end()) return false;
        ++at;
    }
    return true;
}

TEST(Level4Planting, EachPlantComesPulsingAndPointsAtItsBedWhenHeld) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    for (int i = 0; i < 4; ++i) {
        const Plant& p = kPlants[i];
        SCOPED_TRACE(p.name);
        f.reachPlant(i);
        EXPECT_NEAR(f.at(p.name).x, kPlantWaits.x, 1e-5);
        EXPECT_NEAR(f.at(p.name).y, kPlantWaits.y, 1e-5);
        EXPECT_TRUE(f.hasComponent(p.name, "S4Drag"));
        EXPECT_TRUE(f.hasComponent(p.name, "ScaleBtnEffect"));
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(f.hasComponent(kPlants[j].name, "S4Drag")) << kPlants[j].name;
        f.frames(2);
        const auto mark = f.read().mark();
        f.press(p.name);
        EXPECT_EQ(f.order(p.name), 60);
        EXPECT_FLOAT_EQ(f.alpha("Arrow"), 1);
        EXPECT_NEAR(f.at("Arrow").x, kHints[i].x, 1e-4);
        EXPECT_NEAR(f.at("Arrow").y, kHints[i].y, 1e-4);
        EXPECT_TRUE(inOrder(f.read().effects(mark), {"sound:click"}));
        f.release(p.name);
        f.frames(1);
        EXPECT_TRUE(f.playUntil(p.next, 20));  // the child plants it
    }
}

// Dropped outside its bed, a plant goes back to where it waited, pulsing again, and the arrow goes.
TEST(Level4Planting, APlantDroppedOutsideItsBedGoesBack) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPlant(0);
    f.dragTo("Plant1", {0.8f, -2.2f, 0});
    EXPECT_TRUE(f.hasComponent("Plant1", "S4Drag"));
    EXPECT_NEAR(f.at("Plant1").x, kPlantWaits.x, 1e-5);
    EXPECT_NEAR(f.at("Plant1").y, kPlantWaits.y, 1e-5);
    EXPECT_EQ(f.order("Plant1"), 20);
    const engine::Color arrow = f.tint("Arrow");
    EXPECT_EQ(arrow.a, 0);
    EXPECT_EQ(arrow.r, 0);
    const float scale = f.obj("Plant1").localScale().x;
    f.runFor(0.2);
    EXPECT_NE(f.obj("Plant1").localScale().x, scale) << "the pulse goes on";
    EXPECT_FALSE(f.called("Plant2Come"));
}

// A plant exactly on a bound of its bed's rectangle is not planted; a hair inside, it is, during
// the drag, without a release.
struct Bound {
    int plant;
    engine::Vec3 on;    // on a bound, inside on the other axis
    engine::Vec3 from;  // outside, on the way in
    engine::Vec3 in;    // a hair inside
};

class BedBounds : public ::testing::TestWithParam<Bound> {};

TEST_P(BedBounds, OnABoundIsNotPlantedAHairInsideIs) {
    const Bound b = GetParam();
    const Plant& p = kPlants[b.plant];
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPlant(b.plant);
    f.holdPlantAt(p.name, b.on, b.from);
    EXPECT_EQ(f.at(p.name).x, b.on.x);
    EXPECT_EQ(f.at(p.name).y, b.on.y);
    f.frames(3);
    EXPECT_TRUE(f.hasComponent(p.name, "S4Drag")) << "planted on a bound";
    f.move(b.in.x, b.in.y);
    f.frames(1);
    EXPECT_FALSE(f.hasComponent(p.name, "S4Drag")) << "not planted a hair inside";
    EXPECT_TRUE(f.called(p.next));
}

INSTANTIATE_TEST_SUITE_P(
    Level4Planting, BedBounds,
    ::testing::Values(Bound{0, {-1.99f, 0.1f, 0}, {-1.69f, 0.1f, 0}, {-2.1f, 0.1f, 0}},
                      Bound{0, {-3.0f, 1.18f, 0}, {-3.0f, 1.6f, 0}, {-3.0f, 1.1f, 0}},
                      Bound{1, {-0.05f, 0.2f, 0}, {-0.03f, 0.2f, 0}, {-0.2f, 0.2f, 0}},
                      // The third plant's rectangle is the second's: it spans both their beds.
                      Bound{2, {-0.05f, 0.2f, 0}, {-0.03f, 0.2f, 0}, {-0.2f, 0.2f, 0}},
                      Bound{2, {-3.03f, -0.5f, 0}, {-3.5f, -0.5f, 0}, {-2.9f, -0.5f, 0}},
                      Bound{3, {1.0f, 0.92f, 0}, {1.0f, 1.22f, 0}, {1.0f, 0.8f, 0}},
                      Bound{3, {2.4f, 0.0f, 0}, {2.9f, 0.0f, 0}, {2.3f, 0.0f, 0}},
                      // The other bounds, each bed's four in all.
                      Bound{0, {-4.14f, 0.1f, 0}, {-4.44f, 0.1f, 0}, {-4.3f, 0.1f, 0}},
                      Bound{0, {-3.0f, -1.2f, 0}, {-3.0f, -1.5f, 0}, {-3.0f, -1.4f, 0}},
                      Bound{1, {-3.03f, 0.2f, 0}, {-3.33f, 0.2f, 0}, {-3.2f, 0.2f, 0}},
                      Bound{1, {-1.0f, 1.06f, 0}, {-1.0f, 1.36f, 0}, {-1.0f, 1.26f, 0}},
                      Bound{1, {-1.0f, -1.11f, 0}, {-1.0f, -1.41f, 0}, {-1.0f, -1.31f, 0}},
                      Bound{2, {-1.0f, 1.06f, 0}, {-1.0f, 1.36f, 0}, {-1.0f, 1.26f, 0}},
                      Bound{2, {-1.0f, -1.11f, 0}, {-1.0f, -1.41f, 0}, {-1.0f, -1.31f, 0}},
                      Bound{3, {0.09f, 0.0f, 0}, {0.06f, 0.0f, 0}, {0.12f, 0.0f, 0}},
                      Bound{3, {1.0f, -0.91f, 0}, {1.0f, -1.21f, 0}, {1.0f, -1.11f, 0}}));

// Planted, a plant settles on its bed at draw order 4 with its own sound and burst and the chime;
// the arrow is cleared and the next plant comes. Plants 2 and 3 share one rectangle: each is
// planted on its own bed wherever in it it is let in.
TEST(Level4Planting, APlantedPlantSettlesOnItsBedAndTheNextComes) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPlant(0);
    for (int i = 0; i < 4; ++i) {
        const Plant& p = kPlants[i];
        SCOPED_TRACE(p.name);
        if (!f.called(p.offered)) {
            ASSERT_TRUE(f.runUntil(p.offered, 1));
        }
        f.frames(2);
        // Plant 3 goes in where plant 2's bed is, plant 2 where plant 3's is.
        const engine::Vec3 target = i == 1 ? kPlants[2].plantedAt : i == 2 ? kPlants[1].plantedAt : middleOf(p.bed);
        f.press(p.name);
        const auto mark = f.read().mark();
        for (int k = 1; k <= 30 && f.hasComponent(p.name, "S4Drag"); ++k) {
            const engine::Vec3 from = kPlantWaits;
            f.move(from.x + (target.x - from.x) * static_cast<float>(k) / 30, from.y + (target.y - from.y) * static_cast<float>(k) / 30);
            f.frames(1);
        }
        ASSERT_FALSE(f.hasComponent(p.name, "S4Drag")) << "not planted while held";
        EXPECT_NEAR(f.obj(p.name).localPosition().x, p.plantedAt.x, 1e-5);
        EXPECT_NEAR(f.obj(p.name).localPosition().y, p.plantedAt.y, 1e-5);
        EXPECT_EQ(f.obj(p.name).localPosition().z, 0);
        EXPECT_EQ(f.order(p.name), 4);
        EXPECT_EQ(f.tint("Arrow").a, 0);
        EXPECT_TRUE(inOrder(f.read().effects(mark), {std::string("sound:") + p.sound, std::string("particles:") + p.burst, "sound:task"}));
        EXPECT_TRUE(f.called(p.next));
        f.up(target.x, target.y);
        f.frames(1);
        EXPECT_NEAR(f.obj(p.name).localPosition().x, p.plantedAt.x, 1e-5) << "the release moved it";
        f.runFor(0.5);
        EXPECT_NEAR(f.obj(p.name).localScale().x, 1, 1e-5);
        EXPECT_NEAR(f.obj(p.name).localScale().y, 1, 1e-5);
    }
}

// Once planted, a plant no longer pulses and nothing the pointer does moves it.
TEST(Level4Planting, APlantedPlantNeverReactsAgain) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPlant(1);  // the child has planted the first one
    f.runFor(0.5);     // it has settled
    const engine::Vec3 at = f.at("Plant1");
    EXPECT_TRUE(f.hasComponent("Plant1", "ScaleBtnEffect"));
    EXPECT_EQ(engine::TweenEngine::of(f.world()).count(f.obj("Plant1")), 0);
    const auto mark = f.read().mark();
    f.press("Plant1");
    f.move(at.x + 1, at.y + 1);
    f.frames(5);
    f.up(at.x + 1, at.y + 1);
    f.frames(1);
    EXPECT_EQ(f.at("Plant1").x, at.x);
    EXPECT_EQ(f.at("Plant1").y, at.y);
    EXPECT_FALSE(inOrder(f.read().effects(mark), {"sound:click"}));
    EXPECT_EQ(f.obj("Plant1").localScale().x, 1);
}

// After the fourth plant Next comes to the corner, rocking and enabled; it stores 6 and opens the
// loading screen.
TEST(Level4Planting, NextComesAfterTheFourthPlantAndLeadsToLevel5) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.withoutLoadingScreen();
    EXPECT_FALSE(f.enabled("Next"));
    ASSERT_TRUE(f.playUntil("NextCome", 150));
    EXPECT_TRUE(f.enabled("Next"));
    EXPECT_TRUE(f.hasComponent("Next", "ButtonEffect"));
    f.runFor(0.3);
    EXPECT_NEAR(f.at("Next").x, 3.77, 1e-4);
    EXPECT_NEAR(f.at("Next").y, -2.18, 1e-4);
    f.tap("Next");
    EXPECT_TRUE(f.called("clickNext"));
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 6);
    EXPECT_EQ(f.world().unbuiltSceneRequested(), 1);
}

}  // namespace
}  // namespace level4test
