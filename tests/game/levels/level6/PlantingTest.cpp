// The produce tool's planting job for the pot "Plant1", which no level gives it: planted at the
// first update strictly inside level 4's bed, with Scene4's next step; put back otherwise,
// leaving "Arrow12" alone. A small scene with just what the job touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StepTable.h"
#include "engine/input/Input.h"
#include "engine/physics/Volumes.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/levels/level6/BasketDrag.h"
#include "tests/game/levels/level6/Level6Fixture.h"

using engine::Vec3;
using level6_test::kClear;
using level6_test::kShown;

namespace {

// Stands in for level 4's controller: counts the step the planting calls.
struct Scene4Probe : engine::Component {
    // The planting code cannot know this type, so it reaches the method through the step table, by
    // name.
    static constexpr const char* kTypeName = "Scene4Probe";
    // A count rather than a flag, so that planting twice would show.
    int planted = 0;
    void Plant2Come() { ++planted; }
    const engine::StepTable* steps() const override {
        // The string must match the step name the planting calls. The table is static because only
        // its address is handed out, and it has to outlive the call.
        static const auto table = engine::makeSteps<Scene4Probe>({{"Plant2Come", &Scene4Probe::Plant2Come}});
        return &table;
    }
};

// Must equal the position of "Plant1" in the scene text. Both values are exact in binary, so the
// return of the pot can be compared with plain equality.
constexpr Vec3 kPotRests{1.5f, 0.5f, 0};

// Builds the scene in its constructor. If the text does not parse, scene4 stays null, and each
// test asserts on it before touching anything else.
struct Garden {
    testing_support::GameFixture f;
    Scene4Probe* scene4 = nullptr;

    Garden() {
        // The two arrows start in opposite states: "Arrow" hidden, so that showing it is visible,
        // and "Arrow12" shown, so that wrongly clearing it is. The pot's order of 7 is what a
        // release must restore.
        const std::string text = R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 3}},
            {"name": "Plant1", "tag": "Veggies", "position": [1.5, 0.5, 0], "sprite": {"art": "flower_pot", "size": [0.6, 0.6], "order": 7},
             "volume": {"size": [0.6, 0.6, 1]}},
            {"name": "Arrow", "sprite": {"art": "arrow_down", "tint": [1, 1, 1, 0]}},
            {"name": "Arrow12", "sprite": {"art": "arrow_down", "tint": [1, 1, 1, 1]}},
            {"name": "Scene4"},
            {"name": "click", "audio": {"clip": "click"}}, {"name": "task", "audio": {"clip": "task"}},
            {"name": "task2", "audio": {"clip": "task2"}}, {"name": "Hit_03", "particles": {}}]})";
        auto scene = engine::parseScene(text, "scenes/garden.json", f.engine().registry());
        // The message is evaluated only when the check fails, so reading the first error is fine
        // for a scene that parsed.
        EXPECT_TRUE(scene) << scene.errors().front();
        if (!scene) return;
        // Objects are created between the begin and end calls; the components under test are added
        // once the build is closed.
        f.world().beginSceneBuild();
        engine::instantiateScene(f.world(), **scene, f.engine().registry());
        f.world().endSceneBuild();
        scene4 = &f.obj("Scene4").addComponent<Scene4Probe>();
        f.obj("Plant1").addComponent<game::BasketDrag>();
        // Gives the added components a frame before the first gesture.
        f.frames(1);
    }
    engine::GameObject& pot() { return f.obj("Plant1"); }
    engine::Color tint(const std::string& name) { return f.obj(name).get<engine::Sprite>()->tint; }
};

TEST(Level6Planting, ThePotIsPlantedOnlyStrictlyInsideTheBedAndCallsScene4) {
    Garden g;
    ASSERT_NE(g.scene4, nullptr);
    // Onto the bed's right bound.
    ASSERT_TRUE(level6_test::carryExactly(g.f, "Plant1", {-1.99f, 0.5f, 0}));
    // The carry has already pressed and moved, so the hint and the raised order are those of a pot
    // in the hand.
    EXPECT_NEAR(g.f.obj("Arrow").position().x, -3.23f, 1e-5);
    EXPECT_NEAR(g.f.obj("Arrow").position().y, 0.16f, 1e-5);
    EXPECT_EQ(g.tint("Arrow"), kShown);
    EXPECT_EQ(g.pot().get<engine::Sprite>()->order, 60);

    // Exactly on the bound, or the refusal below would prove nothing about strictness. The drag
    // component is still there, so the pot can go on moving.
    ASSERT_EQ(g.pot().position().x, -1.99f);
    EXPECT_EQ(g.scene4->planted, 0);
    EXPECT_NE(g.pot().getComponent<game::BasketDrag>(), nullptr);

    const std::size_t from = g.f.trace().events.size();
    // Copied before the move, because planting removes the component that holds it.
    const Vec3 grab = g.pot().getComponent<game::BasketDrag>()->offset;
    // The pot sits at pointer plus offset, so the pointer goes to the target minus the offset.
    // That puts the pot at x -2.0, which is 0.01 past the bound of -1.99.
    g.f.move(-2.0f - grab.x, 0.5f - grab.y);  // a step inside
    g.f.frames(1);
    EXPECT_EQ(g.scene4->planted, 1);
    // The pot has no parent in this scene, so this is also its world position: it snaps from the
    // point of entry to a fixed spot in the bed.
    EXPECT_EQ(g.pot().localPosition(), (Vec3{-3.17f, 0.07f, 0}));
    EXPECT_EQ(g.pot().get<engine::Sprite>()->order, 4);
    EXPECT_EQ(g.tint("Arrow"), kClear);
    EXPECT_EQ(g.pot().getComponent<game::BasketDrag>(), nullptr);
    EXPECT_EQ(g.pot().get<engine::BoxVolume>(), nullptr);
    std::vector<std::string> effects;
    for (std::size_t i = from; i < g.f.trace().events.size(); ++i) {
        const auto& e = g.f.trace().events[i];
        if ((e.ev == "sound" || e.ev == "particles") && e.text("do") == "play") effects.push_back(e.text("name"));
    }
    // The click of the press came before the mark, so three names remain, in this order.
    EXPECT_EQ(effects, (std::vector<std::string>{"task2", "Hit_03", "task"}));
    EXPECT_FALSE(g.f.logged("in req")) << "planting is not picking";

    g.f.up(-2.0f, 0.5f);
    g.f.frames(1);
    EXPECT_EQ(g.pot().localPosition(), (Vec3{-3.17f, 0.07f, 0})) << "no release handling after planting";
}

// Each of the bed's four bounds: exactly on it the pot is not planted, a step inside it is. The
// pot is held with its grab offset set so that the next drag update puts it exactly on the bound
// (the finger waits outside the bed, within a factor of two of the bound, so that the sum is exact).
TEST(Level6Planting, OnEachOfTheBedsFourBoundsThePotIsNotPlantedAStepInsideItIs) {
    struct Bound {
        const char* name;
        Vec3 on, from, inside;
    };
    const Bound bounds[] = {{"left", {-4.14f, 0.5f, 0}, {-4.44f, 0.5f, 0}, {-4.13f, 0.5f, 0}},
                            {"right", {-1.99f, 0.5f, 0}, {-1.69f, 0.5f, 0}, {-2.0f, 0.5f, 0}},
                            {"bottom", {-3.0f, -1.2f, 0}, {-3.0f, -1.5f, 0}, {-3.0f, -1.19f, 0}},
                            {"top", {-3.0f, 1.18f, 0}, {-3.0f, 1.5f, 0}, {-3.0f, 1.17f, 0}}};
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.name);
        Garden g;
        ASSERT_NE(g.scene4, nullptr);
        const Vec3 rest = g.pot().position();
        g.f.down(rest.x, rest.y);
        g.f.frames(1);
        g.f.move(b.from.x, b.from.y);
        g.f.frames(1);
        auto* drag = g.pot().getComponent<game::BasketDrag>();
        ASSERT_NE(drag, nullptr);
        const Vec3 p = engine::Input::of(g.f.world()).pointerWorld();
        drag->offset = {b.on.x - p.x, b.on.y - p.y, 0};
        g.f.frames(1);
        ASSERT_EQ(g.pot().position().x, b.on.x);
        ASSERT_EQ(g.pot().position().y, b.on.y);
        EXPECT_EQ(g.scene4->planted, 0);
        g.f.move(b.inside.x - drag->offset.x, b.inside.y - drag->offset.y);
        g.f.frames(1);
        EXPECT_EQ(g.scene4->planted, 1);
    }
}

TEST(Level6Planting, APotLetGoElsewhereGoesBackAndLeavesArrow12Alone) {
    Garden g;
    ASSERT_NE(g.scene4, nullptr);
    g.f.down(kPotRests.x, kPotRests.y);
    g.f.frames(1);
    // At x -1.0 the pot is well right of the bed's bound of -1.99, so no update on the way plants
    // it.
    g.f.move(-1.0f, 2.0f);
    g.f.frames(1);
    g.f.up(-1.0f, 2.0f);
    g.f.frames(1);
    EXPECT_EQ(g.pot().position(), kPotRests);
    EXPECT_EQ(g.pot().get<engine::Sprite>()->order, 7);
    EXPECT_EQ(g.tint("Arrow"), kClear);
    // The same release clears "Arrow12" for a vegetable, so this guards the branch that tells pot
    // and vegetable apart.
    EXPECT_EQ(g.tint("Arrow12"), kShown);
    EXPECT_EQ(g.scene4->planted, 0);
}

}  // namespace
