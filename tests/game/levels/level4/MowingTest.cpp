// The mowing passes: where each pass puts its mower, driving while the button is held, stopping
// on any release, the end-of-row detectors and what each row end leaves for the next pass.
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/media/Buttons.h"
#include "engine/physics/Volumes.h"
#include "game/levels/level4/Lawn_Mover.h"
#include "game/levels/level4/MachineCollider.h"
#include "game/shell/GameManager.h"
#include "tests/game/levels/level4/Level4Fixture.h"

namespace level4test {
namespace {

// Each pass puts its mower at the left end of its row, makes it the one driven and brings the
// drive button 0.1 s later; the first also brings out the mown lawn.
TEST(Level4Mowing, EachPassPutsItsMowerAtTheStartOfItsRow) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Pass& p = kPasses[n - 1];
        ASSERT_TRUE(f.playUntil([&f, n] { return f.timesCalled("MachineIn1") == n; }, 120, "the pass"));
        EXPECT_EQ(game::GameManager::Instance().EndCount, n);
        EXPECT_EQ(f.scene().counter, n);
        EXPECT_EQ(f.world().resolve(f.scene().SelectedMac), &f.obj(p.mower));
        EXPECT_TRUE(f.obj(p.mower).activeSelf());
        EXPECT_NEAR(f.obj(p.mower).localPosition().x, p.start.x, 1e-5);
        EXPECT_NEAR(f.obj(p.mower).localPosition().y, p.start.y, 1e-5);
        EXPECT_TRUE(f.obj("mownLawn").activeSelf());
        EXPECT_FALSE(f.sound("lawnsound"));
        const double passAt = f.world().time();
        ASSERT_TRUE(f.playUntil("addDrag1", 1));
        EXPECT_NEAR(f.world().time() - passAt, 0.1, 1e-6);
        EXPECT_TRUE(f.obj("BtnLawn").activeSelf());
        EXPECT_TRUE(f.enabled("BtnLawn"));
        EXPECT_TRUE(f.sound("lawnsound"));
    }
}

// Held, the button drives the mower right along its row at one unit a second, z 0 from the first
// driven frame, and turns children 1 and 2 by 15 degrees a frame; child 0 stays as it is.
TEST(Level4Mowing, AHeldButtonDrivesOneUnitASecondWithTurningWheels) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPass(1);
    engine::GameObject& mower = f.obj("mover1");
    mower.setPosition({-3.99f, 0.51f, 0.7f});  // off the plane: driving puts it back
    const float wheel = f.angle("mover1Wheel");
    const float wheel2 = f.angle("mover1Wheel2");
    const float detector = f.angle("MachineCollider1");
    f.press("BtnLawn");
    EXPECT_TRUE(f.scene().chek);
    EXPECT_NEAR(mower.position().x, -3.99f + 1 / 60.f, 1e-5);
    EXPECT_EQ(mower.position().z, 0);
    EXPECT_NEAR(mower.position().y, 0.51f, 1e-6);
    f.frames(59);
    EXPECT_NEAR(mower.position().x, -3.99f + 1, 1e-4);
    EXPECT_NEAR(mower.position().y, 0.51f, 1e-6);
    // 60 frames of -15 degrees: 900 degrees, two and a half turns.
    EXPECT_NEAR(std::fmod(f.angle("mover1Wheel") - wheel + 720, 360), 180, 1e-2);
    EXPECT_NEAR(std::fmod(f.angle("mover1Wheel2") - wheel2 + 720, 360), 180, 1e-2);
    EXPECT_FLOAT_EQ(f.angle("MachineCollider1"), detector);
}

// Letting go stops the mower where it is, on the button or anywhere else, even when the button
// cannot hear the release.
TEST(Level4Mowing, ReleasingThePointerAnywhereStopsTheMower) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPass(1);
    engine::GameObject& mower = f.obj("mover1");
    // The drive started without a finger on the button, stopped by a tap on the empty sky.
    ASSERT_TRUE(f.world().sendStep(f.obj("Scene4"), "Calling_Lawn_Move_Down"));
    f.frames(10);
    const float x = mower.position().x;
    EXPECT_GT(x, -3.99f + 0.1f);
    f.down(-4, 2.5f);
    f.frames(1);
    EXPECT_TRUE(f.scene().chek) << "only a release stops it";
    f.up(-4, 2.5f);
    f.frames(1);
    EXPECT_FALSE(f.scene().chek);
    const float stopped = mower.position().x;
    f.frames(10);
    EXPECT_FLOAT_EQ(mower.position().x, stopped);
    // Held on the button, whose release step is then switched off: the release stops it all the same.
    f.press("BtnLawn");
    f.frames(5);
    EXPECT_GT(mower.position().x, stopped);
    f.obj("BtnLawn").get<engine::Button>()->releaseStep.clear();
    f.up(4, -2.5f);
    f.frames(1);
    EXPECT_FALSE(f.scene().chek);
    const float stoppedAgain = mower.position().x;
    f.frames(10);
    EXPECT_FLOAT_EQ(mower.position().x, stoppedAgain);
}

// A row ends only when "EndCollider" enters a detector that sits on the object of its own name.
struct Entry {
    const char* detectorObject;
    int component;  // MachineCollider1, 2 or 3
    const char* other;
    bool endsRow;
};

class RowEnds : public ::testing::TestWithParam<Entry> {};

TEST_P(RowEnds, OnlyTheEndOfTheLawnEnteringTheRightDetectorEndsARow) {
    const Entry e = GetParam();
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPass(1);
    engine::GameObject& other = f.world().createObject(e.other);
    engine::GameObject& detector = f.obj(e.detectorObject);
    engine::Component* c = nullptr;
    if (e.component == 1) c = detector.getComponent<game::MachineCollider1>();
    if (e.component == 2) c = detector.getComponent<game::MachineCollider2>();
    if (e.component == 3) c = detector.getComponent<game::MachineCollider3>();
    if (!c) {
        if (e.component == 1) c = &detector.addComponent<game::MachineCollider1>();
        if (e.component == 2) c = &detector.addComponent<game::MachineCollider2>();
        if (e.component == 3) c = &detector.addComponent<game::MachineCollider3>();
        f.frames(1);
    }
    const auto mark = f.read().mark();
    const engine::Vec3 mowerAt = f.obj("mover1").position();
    c->triggerEnter(other);
    EXPECT_EQ(f.timesCalled("MachineIn1", mark), e.endsRow ? 1 : 0);
    EXPECT_EQ(f.logged(" Collides with End Collider  =1"), e.endsRow);
    EXPECT_EQ(f.alpha("grass1") == 0, e.endsRow);
    EXPECT_EQ(f.obj("mover1").position().x == mowerAt.x, !e.endsRow);
}

INSTANTIATE_TEST_SUITE_P(Level4Mowing, RowEnds,
                         ::testing::Values(Entry{"MachineCollider1", 1, "EndCollider", true},
                                           Entry{"MachineCollider1", 1, "endCollider", false},
                                           Entry{"MachineCollider1", 1, "EndCollider2", false},
                                           Entry{"MachineCollider1", 1, "mover2", false},
                                           Entry{"MachineCollider1", 2, "EndCollider", false},
                                           Entry{"MachineCollider2", 1, "EndCollider", false},
                                           Entry{"mover1", 1, "EndCollider", false}));

// After the first row the button goes and the drive stops, though the finger is still down: the
// child must press again when it comes back. After the second row the button stays and a finger
// still on it drives the third mower at once. Each later row end takes the finished mower's tool.
TEST(Level4Mowing, OnlyTheFirstRowMakesTheChildPressAgain) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPass(1);
    f.press("BtnLawn");
    ASSERT_TRUE(f.runUntil("MachineIn1", 10));
    EXPECT_FALSE(f.scene().chek);
    EXPECT_FALSE(f.obj("BtnLawn").activeSelf());
    EXPECT_FALSE(f.enabled("BtnLawn"));
    EXPECT_NEAR(f.obj("mover1").localPosition().x, 45, 1e-4);
    EXPECT_FLOAT_EQ(f.alpha("grass1"), 0);
    EXPECT_FLOAT_EQ(f.alpha("grass2"), 0);
    for (const char* g : {"grass3", "grass4", "grass5", "grass6"}) EXPECT_GT(f.alpha(g), 0.99f) << g;
    EXPECT_TRUE(f.hasComponent("mover1", "Lawn_Mover"));
    ASSERT_TRUE(f.runUntil("addDrag1", 1));
    const float waiting = f.obj("mover2").position().x;
    f.frames(30);  // the finger is still down: nothing drives
    EXPECT_FLOAT_EQ(f.obj("mover2").position().x, waiting);
    f.release("BtnLawn");

    f.press("BtnLawn");
    ASSERT_TRUE(f.runUntil("MachineIn1", 10));
    EXPECT_TRUE(f.scene().chek);
    EXPECT_TRUE(f.obj("BtnLawn").activeSelf());
    EXPECT_FALSE(f.hasComponent("mover2", "Lawn_Mover"));
    EXPECT_NEAR(f.obj("mover2").localPosition().x, 45, 1e-4);
    for (const char* g : {"grass2", "grass3", "grass4"}) EXPECT_FLOAT_EQ(f.alpha(g), 0) << g;
    for (const char* g : {"grass5", "grass6"}) EXPECT_GT(f.alpha(g), 0.99f) << g;
    f.frames(30);
    EXPECT_NEAR(f.obj("mover3").position().x, -3.99f + 0.5f, 0.02);

    ASSERT_TRUE(f.runUntil("MachineIn1", 10));
    EXPECT_FALSE(f.hasComponent("mover3", "Lawn_Mover"));
    EXPECT_EQ(f.scene().counter, 0);
}

// Each row end plays its own sound and burst, then the chime.
TEST(Level4Mowing, EachRowEndCheersInItsOwnWay) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPass(1);
    f.press("BtnLawn");
    const char* const cheers[][2] = {{"task3", "Hit_05"}, {"task4", "Particle11"}, {"task2", "Particle11"}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row + 1);
        const auto mark = f.read().mark();
        ASSERT_TRUE(f.runUntil("MachineIn1", 10));
        const auto fx = f.read().effects(mark);
        const std::vector<std::string> want = {std::string("sound:") + cheers[row][0],
                                               std::string("particles:") + cheers[row][1], "sound:task"};
        auto at = fx.begin();
        for (const auto& w : want) {
            at = std::find(at, fx.end(), w);
            EXPECT_NE(at, fx.end()) << "missing, in order: " << w;
        }
        if (row == 0) {
            f.release("BtnLawn");
            ASSERT_TRUE(f.runUntil("addDrag1", 1));
            f.press("BtnLawn");
        }
    }
}

// After the third row every tall grass sprite is hidden; the first plant comes half a second
// later and the drive button goes.
TEST(Level4Mowing, AfterTheThirdRowTheLawnIsMownAndThePlantsCome) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil([&f] { return f.timesCalled("MachineIn1") == 4; }, 120, "the fourth MachineIn1"));
    for (const char* g : {"grass1", "grass2", "grass3", "grass4", "grass5", "grass6"}) EXPECT_FLOAT_EQ(f.alpha(g), 0) << g;
    EXPECT_FALSE(f.sound("lawnsound"));
    const double mown = f.world().time();
    ASSERT_TRUE(f.runUntil("Plant1Come", 1));
    EXPECT_NEAR(f.world().time() - mown, 0.5, 1e-6);
    EXPECT_FALSE(f.obj("BtnLawn").activeSelf());
}

// The mower's own tool acts for the live mower only: a release on it puts it back in order.
TEST(Level4Mowing, TheLiveMowerIsPutBackInOrderOnRelease) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.reachPass(2);
    for (const char* m : {"mover1", "mover2"}) {
        SCOPED_TRACE(m);
        engine::GameObject& mower = f.obj(m);
        if (std::string(m) == "mover1") mower.setLocalPosition({0, 2.2f, 0});  // back in view to be touched
        else mower.setLocalPosition({0, -1.0f, 0});
        auto* body = mower.get<engine::RigidBody>();
        body->kinematic = false;
        f.obj("Arrow").get<engine::Sprite>()->tint = {1, 1, 1, 1};
        const int order = f.order(m);
        f.obj(m).get<engine::Sprite>()->order = 90;
        const engine::Vec3 at = mower.position();
        f.press(m);
        f.move(at.x + 1, at.y + 0.5f);
        f.frames(3);
        EXPECT_FLOAT_EQ(mower.position().x, at.x) << "a mower does not follow the finger";
        f.up(at.x + 1, at.y + 0.5f);
        f.frames(1);
        const bool live = std::string(m) == "mover2";
        EXPECT_EQ(body->kinematic, live);
        EXPECT_EQ(f.order(m), live ? order : 90);
        EXPECT_FLOAT_EQ(f.alpha("Arrow"), live ? 0 : 1);
    }
}

}  // namespace
}  // namespace level4test
