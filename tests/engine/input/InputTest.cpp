// Pointer delivery: who gets pointer-down, drag updates every frame while held, pointer-up
// wherever the pointer is released, the single pointer, buttons and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StepTable.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/media/Sprite.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Volumes.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Each test puts pointer or key events into engine.input(), runs a world frame so that they are
// delivered, then reads the shared log or the input state. Positions are given in world units and
// turned into screen pixels by the fixture, so a press lands on the object placed there. A Probe
// writes its object's name and the event into the log it was given, and that log must be set
// before the first event reaches it. The order of entries therefore shows both who was told and in
// which frame.
struct Probe : Component {
    static constexpr const char* kTypeName = "Probe";
    std::vector<std::string>* log = nullptr;
    void pointerDown() override { log->push_back(object().name() + ".down"); }
    void pointerDrag() override { log->push_back(object().name() + ".drag"); }
    void pointerUp() override { log->push_back(object().name() + ".up"); }
};

struct Controller : Component {
    static constexpr const char* kTypeName = "Controller";
    std::vector<std::string>* log = nullptr;
    void press() { log->push_back("press"); }
    void release() { log->push_back("release"); }
    const StepTable* steps() const override {
        // Static, so the table is built once and the pointer returned stays valid after the call;
        // a Button finds these steps by their names.
        static const auto t = makeSteps<Controller>({{"press", &Controller::press}, {"release", &Controller::release}});
        return &t;
    }
};

// Notes the pointer's world x at each down and drag.
struct Follower : Component {
    static constexpr const char* kTypeName = "Follower";
    std::vector<float> xs;
    void pointerDown() override { xs.push_back(Input::of(world()).pointerWorld().x); }
    void pointerDrag() override { xs.push_back(Input::of(world()).pointerWorld().x); }
};

struct InputTest : ::testing::Test {
    ComponentRegistry registry;
    // Takes the registry by reference, so registry has to be declared, and so built, before it.
    Engine engine{registry};
    World& world = engine.world();
    std::vector<std::string> log;

    GameObject& touchable(const std::string& name, Vec3 at, int order = 0) {
        auto& o = world.createObject(name);
        o.setPosition(at);
        o.add<Sprite>().order = order;
        o.add<BoxVolume>().size = {1, 1, 1};
        o.addComponent<Probe>().log = &log;
        return o;
    }
    Vec3 screen(float x, float y) { return mainCamera(world).worldToScreen({x, y, 0}); }
    void down(float x, float y) { auto s = screen(x, y); engine.input().pointerDown(s.x, s.y); }
    void move(float x, float y) { auto s = screen(x, y); engine.input().pointerMove(s.x, s.y); }
    void up(float x, float y) { auto s = screen(x, y); engine.input().pointerUp(s.x, s.y); }
    void frame() { world.frame(1.0 / 60); }
};

// The middle of a 1280 by 720 screen is the world's origin and y grows upwards. The top edge is at
// 5, so the view is 10 units high and its left edge lies at -5 * 16 / 9, about -8.89.
TEST_F(InputTest, ScreenAndWorldConvertBothWaysThroughTheCamera) {
    auto view = mainCamera(world);
    EXPECT_NEAR(view.screenToWorld({640, 360, 0}).x, 0, 1e-5);
    EXPECT_NEAR(view.screenToWorld({1280, 720, 0}).y, 5, 1e-5);
    EXPECT_NEAR(view.screenToWorld({0, 0, 0}).x, -5 * 16.f / 9.f, 1e-4);
    for (Vec3 p : {Vec3{2, 1, 0}, Vec3{-8.17f, -0.05f, 0}, Vec3{3.12f, -0.59f, 0}}) {
        const Vec3 back = view.screenToWorld(view.worldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-5);
        EXPECT_NEAR(back.y, p.y, 1e-5);
    }
}

// Frame by frame: down, drag, drag, up, nothing. The frame that delivers the press or the release
// gives no drag of its own, and the last frame shows that dragging has ended.
TEST_F(InputTest, DragUpdatesEveryFrameWhileHeldAndPointerUpArrivesFarAway) {
    touchable("box", {0, 0, 0});
    down(0, 0);
    frame();
    frame();  // held without moving
    move(3, 3);
    frame();
    up(7, -4);  // far outside the box
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"box.down", "box.drag", "box.drag", "box.up"}));
}

// Depth is compared before draw order: "back" has order 100 but stands at z 1, farther along the
// camera's view, so it loses to both objects at z 0. Between those two, order 5 beats order 1.
TEST_F(InputTest, TopmostVolumeIsNearestTheCameraThenHighestDrawOrder) {
    touchable("back", {0, 0, 1}, 100);
    touchable("low", {0, 0, 0}, 1);
    touchable("high", {0, 0, 0}, 5);
    down(0.1f, 0.1f);
    frame();
    EXPECT_EQ(engine.input().pressed()->name(), "high");
    up(0, 0);
    frame();
    // With its volume off, "high" can't be hit although its sprite and probe remain, so the same
    // spot now gives "low".
    world.find("high")->get<BoxVolume>()->enabled = false;
    down(0, 0);
    frame();
    EXPECT_EQ(engine.input().pressed()->name(), "low");
}

// One pointer (the platform's router decides which finger it is): pressed again while held it
// only moves, and lifted or moved while nothing is held it only changes place.
TEST_F(InputTest, ADownWhileHeldOnlyMovesThePointerAndAnUpWithNothingHeldIsNothing) {
    touchable("a", {-3, 0, 0});
    touchable("b", {3, 0, 0});
    up(3, 0);
    move(3, 0);
    frame();
    EXPECT_FALSE(engine.input().pointerHeld());
    down(-3, 0);
    frame();
    down(3, 0);  // on b, while a is held
    frame();
    EXPECT_NEAR(engine.input().pointerWorld().x, 3, 1e-4);
    up(3, 0);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.drag", "a.up"}));
}

// The world point the pointer's followers read is worked out in the input stage through the
// camera of that frame: at the down, and again every frame while the finger holds still and the
// camera moves under it.
TEST_F(InputTest, ThePointersWorldPointFollowsTheCameraEveryFrameWhileHeld) {
    auto& camera = world.createObject("camera");
    camera.setPosition({0, 0, -10});
    camera.add<Camera>();
    auto& o = touchable("box", {0.5f, 0, 0});
    o.get<BoxVolume>()->size = {4, 4, 1};
    auto& follower = o.addComponent<Follower>();
    down(0.5f, 0);
    frame();
    camera.setPosition({1, 0, -10});
    frame();
    camera.setPosition({1.5f, 0, -10});
    frame();
    ASSERT_EQ(follower.xs.size(), 3u);
    EXPECT_NEAR(follower.xs[0], 0.5f, 1e-4);
    EXPECT_NEAR(follower.xs[1], 1.5f, 1e-4);
    EXPECT_NEAR(follower.xs[2], 2.f, 1e-4);
    EXPECT_NEAR(engine.input().pointerWorld().y, 0, 1e-4);
}

TEST_F(InputTest, AnObjectThatLosesItsVolumeWhileHeldGetsNothingMore) {
    auto& box = touchable("box", {0, 0, 0});
    down(0, 0);
    frame();
    // Removed between two frames of one hold: the next frame finds no volume and sends no drag,
    // and the later release sends no up either.
    box.remove<BoxVolume>();
    frame();
    up(0, 0);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"box.down"}));
}

TEST_F(InputTest, ADisabledComponentHearsNoPointerWhileTheOthersOnItsObjectDo) {
    auto& box = touchable("box", {0, 0, 0});
    // A second Probe on the same object with its own log, so the two listeners can be told apart
    // although they share a name.
    auto& quiet = box.addComponent<Probe>();
    std::vector<std::string> quietLog;
    quiet.log = &quietLog;
    frame();
    quiet.setEnabled(false);
    down(0, 0);
    frame();
    up(0, 0);
    frame();
    // No drag is expected, since the release is already waiting when the second frame runs.
    EXPECT_EQ(log, (std::vector<std::string>{"box.down", "box.up"}));
    EXPECT_TRUE(quietLog.empty());
}

// A sphere of radius 1 touched through its mesh collider only (no box volume).
GameObject& ball(World& world, std::vector<std::string>& log, const std::string& name, Vec3 at, bool insideOut) {
    auto& o = world.createObject(name);
    o.setPosition(at);
    auto mesh = std::make_shared<Mesh>(makeSphere(1, 24, 16));
    // Swapping two corners reverses a triangle's winding, so (a, b, c) becomes (b, a, c) and its
    // front turns inwards. The bound i + 2 < size also holds for an empty list, where size - 2
    // would wrap round.
    if (insideOut)
        for (auto& list : mesh->subMeshes)
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) std::swap(list[i], list[i + 1]);
    o.add<MeshCollider>().sharedMesh = mesh;
    o.addComponent<Probe>().log = &log;
    return o;
}

TEST_F(InputTest, AMeshColliderIsTouchedWhereTheRayMeetsOneOfItsFrontFaces) {
    ball(world, log, "ball", {0, 0, 0}, false);
    ball(world, log, "bowl", {4, 0, 0}, true);
    touchable("card", {0.3f, 0, -0.5f});   // behind the ball's near side (z -1)
    touchable("card2", {4.3f, 0, -0.5f});  // in front of the bowl's far side (z 1), its only front faces
    frame();
    struct Case {
        float x, y;
        const char* pressed;
    };
    // At (0.9, 0.9) the ray passes 1.27 from the ball's middle, inside its bounding square but off
    // the sphere, so nothing is pressed. At (3.3, 0.5) it is 0.86 from the bowl's middle and clear
    // of card2, so it reaches the bowl's far side.
    const Case cases[] = {{0, 0, "ball"}, {0.6f, 0.6f, "ball"}, {0.9f, 0.9f, nullptr}, {4, 0, "card2"},
                          {3.3f, 0.5f, "bowl"}, {-1.2f, 0, nullptr}};
    for (const Case& c : cases) {
        down(c.x, c.y);
        frame();
        // Null when the press hit nothing; both sides of the comparison then read "none".
        const GameObject* p = engine.input().pressed();
        EXPECT_EQ(p ? p->name() : "none", c.pressed ? c.pressed : "none") << c.x << ", " << c.y;
        frame();  // held: still touchable through its collider, so it keeps the drag updates
        EXPECT_EQ(engine.input().pressed(), p);
        up(c.x, c.y);
        frame();
    }
    // Without the ball's collider the ray goes on to the card, which it covered before.
    world.find("ball")->get<MeshCollider>()->enabled = false;
    down(0, 0);
    frame();
    EXPECT_EQ(engine.input().pressed()->name(), "card");
}

TEST_F(InputTest, ButtonCallsItsPressAndReleaseStepsOnItsTargetOnlyWhileEnabled) {
    auto& scene = world.createObject("Scene3");
    scene.addComponent<Controller>().log = &log;
    auto& btn = world.createObject("btn");
    btn.add<BoxVolume>();
    auto& b = btn.add<Button>();
    b.pressStep = "press";
    b.releaseStep = "release";
    // The steps run on this object and not on the button, which has no Controller.
    b.target = scene.ref();
    frame();
    down(0, 0);
    frame();
    // Released away from the button, yet the release step still runs, because the button was the
    // one pressed.
    up(5, 3);
    frame();
    // The second press and release must leave the log as it was.
    b.enabled = false;
    down(0, 0);
    frame();
    up(0, 0);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
}

TEST_F(InputTest, BackKeyCountsInTheFrameItIsReleasedOnly) {
    engine.input().backKey();
    frame();
    EXPECT_TRUE(engine.input().backReleased());
    frame();
    EXPECT_FALSE(engine.input().backReleased());
}

// One press has one taker; the next press has its own.
TEST_F(InputTest, BackKeyIsTakenOncePerPress) {
    EXPECT_FALSE(engine.input().takeBack());
    engine.input().backKey();
    frame();
    EXPECT_TRUE(engine.input().takeBack());
    EXPECT_FALSE(engine.input().takeBack());
    EXPECT_TRUE(engine.input().backReleased());
    engine.input().backKey();
    frame();
    EXPECT_TRUE(engine.input().takeBack());
}

// A release counts in its own frame only, wherever the pointer went down (on nothing too).
TEST_F(InputTest, PointerReleaseCountsInTheFrameTheHeldPointerGoesUp) {
    touchable("a", {-3, 0, 0});
    down(4, 2);  // on nothing
    frame();
    EXPECT_FALSE(engine.input().pointerReleased());
    down(-3, 0);
    frame();
    EXPECT_FALSE(engine.input().pointerReleased());
    up(-4, -2);
    frame();
    EXPECT_TRUE(engine.input().pointerReleased());
    frame();
    EXPECT_FALSE(engine.input().pointerReleased());
    up(0, 0);  // nothing held: no release
    frame();
    EXPECT_FALSE(engine.input().pointerReleased());
}

}  // namespace
