// The trolley level's controller and scene: the trolley rolls in and the parts become draggable,
// the departure starts once and only when all five parts are aboard, Next leads to level 2
// through the loading screen, and a scene without the level's objects does not load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/input/Picking.h"
#include "engine/media/Buttons.h"
#include "engine/physics/Volumes.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/kit/DragTool.h"
#include "game/kit/Effects.h"
#include "game/levels/level1/Scene1.h"
#include "game/levels/level1/Scene1Drag.h"
#include "game/shell/GameManager.h"
#include "tests/game/levels/level1/Level1Fixture.h"

using level1_test::kParts;
using level1_test::kTrolleyStands;
using level1_test::Level1;

namespace {

// The bounds read left, right, bottom, top. The bed is the target for a part's centre, not for its
// outline or for the pointer.
constexpr game::Rect kBed{-2.8f, -0.31f, -2.65f, -0.99f};

// Compares x and y to within 1e-4 and leaves z out, so a difference in depth alone does not fail a
// check.
void expectAt(engine::Vec3 actual, engine::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// Where the trolley, the parts and Next lie against the camera is the scene-places table's
// (tests/game/levels/level1/ScreenPlaces.json); here, what the level needs of them.
TEST(Level1Scene, HasTheTrolleyThePartsAndAHiddenArrowAndNextWaitingOffScreen) {
    Level1 w(false);
    ASSERT_TRUE(w.loaded);
    EXPECT_EQ(w.obj("trolly").childCount(), 6);
    for (const auto& name : kParts) {
        engine::GameObject& p = w.obj(name);
        EXPECT_EQ(p.tag(), "hamer") << name;
        EXPECT_NE(p.get<engine::Sprite>(), nullptr) << name;
        ASSERT_NE(p.get<engine::BoxVolume>(), nullptr) << name;
        EXPECT_FALSE(kBed.contains(p.position())) << name << " must not lie on the trolley already";
        // Picking at the part's centre must return that very part; another touchable object lying
        // over it would be returned instead and a press would never reach the part.
        EXPECT_EQ(engine::pick(w.world(), p.position().x, p.position().y), &p) << name << " is touchable where it lies";
    }
    auto* next = w.obj("Next").get<engine::Button>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->pressStep, "clickNext");
    // The button names its receiver by a reference that the world resolves, so the step name
    // checked above is of use only if this leads to the Scene1 object.
    EXPECT_EQ(w.world().resolve(next->target), &w.obj("Scene1"));
    EXPECT_EQ(w.tint("Arrow").a, 0.f);
}

TEST(Level1Scene, TrolleyRollsInBeforeThePartsCanBeTaken) {
    Level1 w(false);
    ASSERT_TRUE(w.loaded);
    // The start is read from the scene rather than written as a number; half a second later the
    // trolley must be strictly between it and its standing place.
    const float from = w.at("trolly").x;
    w.runFor(0.5);
    EXPECT_EQ(w.world().app().orientation(), engine::Orientation::LandscapeLeft);
    EXPECT_TRUE(w.obj("Next").get<engine::Button>()->enabled);
    EXPECT_NE(w.obj("Next").getComponent<game::ButtonEffect>(), nullptr);
    EXPECT_GT(w.at("trolly").x, from);
    EXPECT_LT(w.at("trolly").x, kTrolleyStands.x);

    // Too early: the parts are not draggable yet.
    const engine::Vec3 rest = w.at("P1");
    // A full press, pull and release on a part while the trolley is still rolling. Once parts are
    // draggable, a press plays "click", so both the unchanged place and the missing sound show
    // that nothing was picked up.
    w.down(rest.x, rest.y);
    w.frames(1);
    w.move(rest.x - 1, rest.y);
    w.frames(2);
    w.up(rest.x - 1, rest.y);
    w.frames(1);
    expectAt(w.at("P1"), rest, "P1 before the trolley stands");
    EXPECT_EQ(w.plays("click"), 0);

    // With the 0.5 s above and the four frames of the gesture, this passes the one second the
    // roll-in takes, leaving a little time for the step that follows it.
    w.runFor(0.6);
    expectAt(w.at("trolly"), kTrolleyStands, "trolley after 1 s");
    EXPECT_EQ(w.steps(), std::vector<std::string>{"Scene1.AddDrag1"});
    for (const auto& name : kParts) {
        EXPECT_NE(w.obj(name).getComponent<game::Scene1Drag>(), nullptr) << name;
        EXPECT_NE(w.obj(name).getComponent<game::ScaleBtnEffect>(), nullptr) << name;
    }
}

TEST(Level1Scene, DepartsOnceAndOnlyWhenTheFifthPartIsAboard) {
    Level1 w;
    ASSERT_TRUE(w.loaded);
    auto& scene1 = *w.obj("Scene1").getComponent<game::Scene1>();
    const engine::Vec3 nextStart = w.at("Next");
    // Four parts are one short of a departure. The 5 s wait is longer than the 4.2 s allowed below
    // for a real one, so a departure started too early would show.
    for (int i = 0; i < 4; ++i) w.land(kParts[i]);
    w.runFor(5);
    EXPECT_FALSE(scene1.check);
    expectAt(w.at("trolly"), kTrolleyStands, "trolley with four parts");
    expectAt(w.at("Next"), nextStart, "Next with four parts");
    EXPECT_EQ(w.plays("task"), 4);

    w.land("P5");
    EXPECT_TRUE(scene1.check);
    // Four landings gave four plays; the fifth adds its own and the departure adds one more, 4 + 1
    // + 1 = 6.
    EXPECT_EQ(w.plays("task"), 6) << "the fifth landing's own and the departure's";
    w.runFor(0.9);
    expectAt(w.at("trolly"), kTrolleyStands, "trolley during the delay");
    expectAt(w.at("Next"), nextStart, "Next during the delay");
    w.runFor(3.3);
    expectAt(w.at("trolly"), {6.4f, -2.14f}, "trolley after leaving");
    expectAt(w.at("Next"), {3.76f, -2.18f}, "Next after springing in");
    for (const auto& name : kParts) EXPECT_TRUE(w.aboard(name)) << name << " leaves with the trolley";
    // A repeated departure would play "task" again, so the count must still be 6 after this extra
    // wait.
    w.runFor(2);
    EXPECT_EQ(w.plays("task"), 6) << "the departure starts only once";
}

TEST(Level1Scene, NextStoresLevel2AndOpensTheLoadingScreen) {
    Level1 w;
    ASSERT_TRUE(w.loaded);
    for (const auto& name : kParts) w.land(name);
    // Next has to spring in from off screen before it can be pressed. Its place is then read from
    // the scene, so the press hits it wherever it stands.
    w.runFor(3);
    const engine::Vec3 next = w.at("Next");
    // The pointer is never released: the press alone must set off the change of scene.
    w.down(next.x, next.y);
    w.frames(1);
    // The stored number is for the level to come, while the scene now open is the loading screen
    // with its own index, 1.
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 3);
    EXPECT_EQ(w.world().sceneName(), "loading");
    EXPECT_EQ(w.world().sceneIndex(), 1);
}

// Every object the level uses, as the scene must provide them.
const std::vector<std::string> kNeeded = {"trolly", "P1",    "P2",    "P3",    "P4",         "P5",    "Next", "Arrow",
                                          "click",  "task",  "task2", "task3", "task4", "Particle11", "Hit_05"};

// Builds a minimal scene text: a camera, the controller and bare named objects, leaving out the
// one called `missing`. The names are enough for parsing, which is where a missing object is
// reported.
std::string sceneWithout(const std::string& missing) {
    std::string objects = R"({"name": "Main Camera", "camera": {"size": 3}}, {"name": "Scene1", "components": [{"type": "Scene1"}]})";
    for (const auto& n : kNeeded)
        if (n != missing) objects += R"(, {"name": ")" + n + R"("})";
    return R"({"objects": [)" + objects + "]}";
}

TEST(Level1Scene, ASceneWithoutAnObjectOfTheLevelDoesNotLoad) {
    testing_support::GameFixture f;
    // The full scene must parse first; otherwise the failures below could have a cause other than
    // the object taken out.
    ASSERT_TRUE(engine::parseScene(sceneWithout(""), "scenes/level1.json", f.engine().registry()));
    for (const auto& missing : kNeeded) {
        auto scene = engine::parseScene(sceneWithout(missing), "scenes/level1.json", f.engine().registry());
        EXPECT_FALSE(scene);
        // Comparing the whole list also proves that one missing object gives exactly one error.
        EXPECT_EQ(scene.errors(), std::vector<std::string>{"scenes/level1.json: object \"" + missing + "\" needed by Scene1 is missing"});
    }
}

TEST(Level1Scene, ATrolleyWithTheWrongNumberOfChildrenIsReportedAtStart) {
    testing_support::GameFixture f;
    std::string text = sceneWithout("Next");
    // The last ']' closes the object list, so the additions go in at its end; the first one would
    // close the components of Scene1. "Next" returns with a button, and "wheel" becomes the
    // trolley's single child.
    text.insert(text.rfind(']'), R"(, {"name": "Next", "button": {}}, {"name": "wheel", "parent": "trolly"})");
    auto scene = engine::parseScene(text, "scenes/level1.json", f.engine().registry());
    ASSERT_TRUE(scene) << scene.errors().front();
    f.world().beginSceneBuild();
    engine::instantiateScene(f.world(), **scene, f.engine().registry());
    f.world().endSceneBuild();
    // The child count does not stop the scene from parsing; it is reported once the built scene
    // has run a frame.
    f.frames(1);
    EXPECT_TRUE(f.logged("Scene1: \"trolly\" should have 6 children of its own, it has 1"));
}

}  // namespace
