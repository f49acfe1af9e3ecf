// The vegetable patch as the scene sets it out: what waits off screen, what the level can rely on,
// and scenes that lack an object the level needs or give the bucket the wrong number of children.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/physics/Volumes.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/levels/level6/Pests.h"
#include "tests/support/SceneFiles.h"
#include "tests/game/levels/level6/Level6Fixture.h"

using level6_test::kHidden;
using level6_test::kProduce;
using level6_test::Level6;

namespace {

std::string sceneText() { return testing_support::sceneFileText("level6"); }

using testing_support::withoutObject;

// Checks the freshly loaded scene after a single frame, before any step has brought a tool in, so
// what it reads is the layout from the scene file and not the result of play.
TEST(Level6Scene, StartsWithTheBottleBucketAndNextOffScreenAndEveryArrowHidden) {
    Level6 w(Level6::Phase::Start);
    ASSERT_TRUE(w.loaded);
    w.frames(1);
    const engine::CameraView view = engine::mainCamera(w.world());
    EXPECT_EQ(view.orthoSize, 3.f);
    auto sizeOf = [&](const char* name) { return w.obj(name).get<engine::Sprite>()->size; };
    // orthoSize is half the height of the view, so with the view centred on y 0 its edges lie at 3
    // and -3. Half the sprite's height is taken off or added to test the edge nearest the view: a
    // centre beyond 3 could still leave part of the bottle showing.
    EXPECT_GT(w.at("spray").y - sizeOf("spray").y / 2, view.orthoSize) << "the bottle waits above";
    EXPECT_LT(w.at("bucket").y + sizeOf("bucket").y / 2, -view.orthoSize) << "the bucket waits below";
    EXPECT_LT(w.at("Next").y + sizeOf("Next").y / 2, -view.orthoSize) << "Next waits below";
    EXPECT_FALSE(w.obj("spray").get<engine::BoxVolume>()->enabled);
    EXPECT_FALSE(w.obj("Next").get<engine::Button>()->enabled);
    // The level's own check at start expects the same 11. Each vegetable taken becomes a child
    // too, which is how a finished level arrives at 11 + 10 = 21.
    EXPECT_EQ(w.obj("bucket").childCount(), 11);
    EXPECT_EQ(w.obj("SprayCollider").parent(), &w.obj("spray")) << "the zone moves with the bottle";
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(w.tint("Arrow" + std::to_string(n)), kHidden) << n;
    EXPECT_EQ(w.tint("Arrow").a, 0.f);
    for (int n = 1; n <= game::kPests; ++n) {
        engine::GameObject& pest = w.obj(game::pestName(n));
        EXPECT_EQ(pest.tag(), "insect");
        const auto* v = pest.get<engine::BoxVolume>();
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->isTrigger && !v->touchable) << pest.name() << " must not take the finger from the bottle";
        const engine::Vec3 arrow = w.at(game::pestArrowName(n));
        EXPECT_NEAR(arrow.x, pest.position().x, 0.01f) << game::pestArrowName(n) << " stands above " << pest.name();
        EXPECT_GT(arrow.y, pest.position().y);
    }
    for (const auto& item : kProduce) EXPECT_EQ(w.obj(item).tag(), "Veggies") << item;
}

// The spray zone rides in as a child of the bottle, so the slide itself could bring it into
// contact with a pest. Four seconds outlast the three that the fixture allows for AddDrag1, so the
// whole arrival is covered.
TEST(Level6Scene, TheBottleComesToRestWithoutSprayingAnything) {
    Level6 w(Level6::Phase::Start);
    ASSERT_TRUE(w.loaded);
    w.runFor(4);
    EXPECT_EQ(w.timesCalled("AddDrag1"), 1);
    EXPECT_EQ(w.state().LeftCount, 0);
    EXPECT_EQ(w.plays("spraySound"), 0);
}

TEST(Level6Scene, LacksNoObjectTheLevelNeedsAndRefusesAnyMissingOne) {
    testing_support::GameFixture f;
    const std::string text = sceneText();
    // The untouched text must load first, otherwise the failures below would prove nothing. The
    // message calls front() on a list that is empty after success; this works because gtest
    // evaluates the streamed part only when the expectation fails.
    const auto whole = engine::parseScene(text, "scenes/level6.json", f.engine().registry());
    EXPECT_TRUE(whole) << whole.errors().front();

    struct Missing {
        const char* object;
        const char* neededBy;
    };
    // The controller's own, those of the tools it gives out, and the spray zone's.
    for (const Missing m : {Missing{"SprayCollider", "Scene6"}, Missing{"F3", "Scene6"}, Missing{"insect7", "Scene6"},
                            Missing{"Arrow11", "SprayCollider"}, Missing{"F100", "Scene6"}, Missing{"Arrow12", "Scene6"},
                            Missing{"Hit_03", "Scene6"}, Missing{"spraySound", "SprayCollider"}}) {
        // Every case starts again from the full text, so exactly one object is missing at a time.
        const auto without = engine::parseScene(withoutObject(text, m.object), "scenes/level6.json", f.engine().registry());
        EXPECT_FALSE(without) << m.object;
        const std::vector<std::string>& missing = without.errors();
        const std::string line = std::string("scenes/level6.json: object \"") + m.object + "\" needed by " + m.neededBy + " is missing";
        // Looks for the whole line anywhere in the list, since one missing object may be reported
        // for several components.
        EXPECT_NE(std::find(missing.begin(), missing.end(), line), missing.end()) << (missing.empty() ? "" : missing.front());
    }
}

TEST(Level6Scene, ABucketWithTheWrongNumberOfChildrenIsReportedAtStart) {
    testing_support::GameFixture f;
    std::string text = sceneText();
    // Relies on the file's last ']' closing the list of objects, and on that list not being empty,
    // because the inserted text begins with a comma. The stone raises the bucket's children from
    // 11 to 12.
    text.insert(text.rfind(']'), R"(, {"name": "stone", "parent": "bucket"})");
    auto scene = engine::parseScene(text, "scenes/level6.json", f.engine().registry());
    // A wrong number of children does not stop the scene from loading; the report comes only once
    // the built scene has run a frame.
    ASSERT_TRUE(scene) << scene.errors().front();
    f.world().beginSceneBuild();
    engine::instantiateScene(f.world(), **scene, f.engine().registry());
    f.world().endSceneBuild();
    f.frames(1);
    EXPECT_TRUE(f.logged("Scene6: \"bucket\" should have 11 children of its own, it has 12"));
}

}  // namespace
