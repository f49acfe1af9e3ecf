// The end of the level: the flattened field, the pedals sliding away, Next coming in; a scene
// that leaves Scene3's object fields unset; the simulated child's play, whose Next leads on to
// level 4.
#include <string>
#include <vector>

#include "engine/media/Buttons.h"
#include "engine/media/Sprite.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level3/Scene3.h"
#include "game/shell/GameManager.h"
#include "tests/game/levels/level3/Level3Fixture.h"

namespace level3test {
namespace {

TEST(Level3End, TheFlattenedFieldAppearsWhenTheFirstRollerArrives) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    auto* scene = f.obj("Scene3").getComponent<game::Scene3>();
    auto* mask = f.world().resolve(scene->DepthMask33);
    auto* mud = f.world().resolve(scene->Mud2);
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mud, nullptr);
    f.reachTurn(2);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FALSE(mud->activeSelf());
    // Once both trucks have been through, the mud shows above the field.
    EXPECT_EQ(game::orderOf(f.obj("mud")), 4);
    EXPECT_EQ(game::orderOf(f.obj("mud2")), 4);
    f.hold(kVehicles[2]);
    ASSERT_TRUE(f.runUntil("SecondTruckSurface"));
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(mud->activeSelf());
}

// Next stays where the scene put it, disabled and still, until the last ride ends; then the
// pedals slide to one point and Next comes in rocking.
TEST(Level3End, AfterTheLastRideThePedalsSlideAwayAndNextComesIn) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    const auto nextAt = f.obj("Next").position();
    auto nextUntouched = [&] {
        return f.obj("Next").position().x == nextAt.x && f.obj("Next").position().y == nextAt.y && !f.enabled("Next") &&
               !f.hasComponent("Next", "ButtonEffect") && engine::TweenEngine::of(f.world()).count(f.obj("Next")) == 0;
    };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.runUntil(kVehicles[i].cameIn, 3));
        EXPECT_TRUE(nextUntouched()) << "when " << kVehicles[i].body << " came in";
        f.hold(kVehicles[i]);
        if (i < 3) {
            ASSERT_TRUE(f.runUntil(kVehicles[i].arrived));
            EXPECT_TRUE(nextUntouched()) << "when " << kVehicles[i].body << " arrived";
            f.letGo(kVehicles[i]);
        }
    }
    ASSERT_TRUE(f.runUntil("NextCome"));
    EXPECT_FALSE(f.enabled("btn4"));
    EXPECT_TRUE(f.enabled("Next"));
    f.runFor(0.5);
    for (const char* b : {"btn", "btn2", "btn3", "btn4"}) {
        EXPECT_NEAR(f.obj(b).position().x, 7.5f, 1e-4) << b;
        EXPECT_NEAR(f.obj(b).position().y, 1.32f, 1e-4) << b;
    }
    EXPECT_NEAR(f.obj("Next").position().x, 3.76f, 1e-4);
    EXPECT_NEAR(f.obj("Next").position().y, -2.18f, 1e-4);
    EXPECT_TRUE(f.hasComponent("Next", "ButtonEffect"));
    // The last pedal stops rocking; Next rocks.
    const float pedal = f.angle("btn4"), next = f.angle("Next");
    f.frames(10);
    EXPECT_EQ(f.angle("btn4"), pedal);
    EXPECT_NE(f.angle("Next"), next);
    // Letting go of the put-away pedal does not stop anything any more.
    f.letGo(kVehicles[3]);
    EXPECT_EQ(f.timesCalled("clickUpRoller2"), 0);
}

struct UnsetCase {
    bool clearDepthMask, clearMud2;
    const char* line;
};

// A scene that leaves the fields unset is told at the start, in one line, and the level still
// plays: the first roller's arrival shows whichever of the two is set.
TEST(Level3End, UnsetFieldsAreReportedAtTheStart) {
    const UnsetCase cases[] = {
        {true, false, "Scene3 on \"Scene3\": field DepthMask33 is not set in the scene"},
        {false, true, "Scene3 on \"Scene3\": field Mud2 is not set in the scene"},
        {true, true, "Scene3 on \"Scene3\": fields DepthMask33 and Mud2 are not set in the scene"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        Level3 f;
        ASSERT_TRUE(f.loaded);
        auto* scene = f.obj("Scene3").getComponent<game::Scene3>();
        if (c.clearDepthMask) scene->DepthMask33 = {};
        if (c.clearMud2) scene->Mud2 = {};
        f.frames(1);
        EXPECT_TRUE(f.logged(c.line));
        EXPECT_EQ(f.world().log().errorCount(), 1);
        EXPECT_TRUE(f.world().sendStep(f.obj("Scene3"), "SecondTruckSurface"));
        f.frames(1);
        EXPECT_EQ(f.obj("rolledStrip").activeSelf(), !c.clearDepthMask);
        EXPECT_EQ(f.obj("flatMud").activeSelf(), !c.clearMud2);
        EXPECT_EQ(f.world().log().errorCount(), 1);
    }
}

TEST(Level3End, TheSceneCarriesNoStrayErrors) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    for (auto& v : kVehicles) {
        ASSERT_TRUE(f.runUntil(v.cameIn, 3));
        f.driveThrough(v);
    }
    EXPECT_EQ(f.world().log().errorCount(), 0);
}

// The simulated child plays the level through with pointer input alone, letting go once in
// every ride, and leaves by Next, which stores level 4 and opens the loading screen at once.
TEST(Level3End, TheSimulatedChildPlaysTheLevelThroughAndNextLeadsToLevel4) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextCome", 90));
    game::GameManager::Instance().sceneNumber = 0;  // Next itself must store what follows
    f.playUntil([&f] { return f.world().sceneIndex() != 4; }, 30, "the exit to the loading screen");
    EXPECT_EQ(f.world().sceneIndex(), 1);
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 5);
    const std::vector<std::string> expected = {
        "FirstRideOn", "clickTruck", "clickUpTruck", "clickTruck", "SecondTurn",
        "FirstRideOn2", "clickTruck2", "clickUpTruck2", "clickTruck2", "FirstTruckSurface",
        "ThirdRideOn", "clickRoller", "clickUpRoller", "clickRoller", "SecondTruckSurface",
        "ThirdRideOn2", "clickRoller2", "clickUpRoller2", "clickRoller2", "NextCome", "clickNext"};
    EXPECT_EQ(f.levelSteps(), expected);
    std::vector<int> loads;
    for (auto& c : f.read().scenes()) loads.push_back(c.index);
    EXPECT_EQ(loads, (std::vector<int>{4, 1}));
    // The loading screen opens within the frames that follow the press.
    ASSERT_EQ(f.read().scenes().size(), 2u);
    EXPECT_LE(f.read().scenes().back().t - f.stepTime("clickNext"), 3 * Level3::kStep + 1e-9);
}

}  // namespace
}  // namespace level3test
