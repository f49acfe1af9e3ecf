// Which items of a frame come from the backdrop: only those drawn the same way two frames running
// with nothing changed under them, built on the second still frame and reused while nothing moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/render/Backdrop.h"
#include "engine/render/ParticleSystem.h"

using engine::BackdropCache;
using Use = engine::BackdropCache::Use;

namespace {

struct BackdropTest : ::testing::Test {
    engine::World world;
    engine::ParticleSystem particles;
    BackdropCache cache;
    engine::PixelMapping mapping{engine::CameraView{}, engine::fitLetterbox(1280, 720)};
    int outputWidth = 1280;

    engine::GameObject& sprite(const std::string& name, int order, engine::Vec3 pos) {
        engine::GameObject& o = world.createObject(name);
        o.setLocalPosition(pos);
        auto& s = o.add<engine::Sprite>();
        s.art = name;
        s.order = order;
        return o;
    }
    // One frame as a backend plans it; `canBuild` false is a backend without a backdrop of its own.
    BackdropCache::Plan frame(bool canBuild = true) {
        const auto list = engine::buildDrawList(world);
        std::vector<engine::OutputBounds> bounds;
        for (const auto& item : list) bounds.push_back(engine::boundsOf(item, mapping, particles));
        auto plan = cache.plan(list, bounds, engine::screenBounds(mapping),
                               engine::FrameKey::of(outputWidth, 720, mapping, engine::backgroundColour(world)));
        if (plan.use == Use::Build && canBuild) cache.built();
        return plan;
    }
    std::vector<Use> uses(int frames, bool canBuild = true) {
        std::vector<Use> out;
        for (int i = 0; i < frames; ++i) out.push_back(frame(canBuild).use);
        return out;
    }
};

TEST_F(BackdropTest, AStillPictureIsBuiltOnItsSecondStillFrameAndReusedUntilTheViewChanges) {
    sprite("sky", 0, {0, 1, 0});
    sprite("ground", 1, {0, -2, 0});
    EXPECT_EQ(uses(5), (std::vector<Use>{Use::DrawAll, Use::DrawAll, Use::Build, Use::Reuse, Use::Reuse}));
    // A new output size (the window was resized) shows nothing that was seen before.
    outputWidth = 1000;
    EXPECT_EQ(uses(4), (std::vector<Use>{Use::DrawAll, Use::DrawAll, Use::Build, Use::Reuse}));
    // A picture in it painted anew (sharper than the one that stood in): built again at once.
    cache.invalidate();
    EXPECT_EQ(uses(2), (std::vector<Use>{Use::Build, Use::Reuse}));
    // A backend that could not build it is asked again, never told to reuse what it does not have.
    BackdropCache fresh;
    cache = fresh;
    EXPECT_EQ(uses(4, false), (std::vector<Use>{Use::DrawAll, Use::DrawAll, Use::Build, Use::Build}));
}

TEST_F(BackdropTest, WhatLiesOverAMovingItemIsDrawnAfterItAndParticlesNeverStill) {
    sprite("field", 0, {0, 0, 0});
    engine::GameObject& wrench = sprite("wrench", 1, {0, 0, 0});
    sprite("farTree", 2, {4, 2, 0});
    sprite("nearBush", 3, {0.3f, 0, 0});  // over the wrench
    auto& fx = world.createObject("fx");
    fx.add<engine::ParticleEmitter>().effect = "sparks";
    frame();
    frame();
    for (int i = 0; i < 3; ++i) {
        wrench.setLocalPosition({0.05f * static_cast<float>(i + 1), 0, 0});
        const auto plan = frame();
        ASSERT_EQ(plan.inBackdrop.size(), 5u);
        // field (under it) and the far tree stay in the backdrop; the bush must cover the wrench.
        EXPECT_EQ(plan.inBackdrop, (std::vector<bool>{true, false, true, false, false})) << i;
        EXPECT_EQ(plan.use, i == 0 ? Use::DrawAll : (i == 1 ? Use::Build : Use::Reuse)) << i;
    }
}

TEST_F(BackdropTest, AScrollingPictureOrAMeshThatTurnsOrChangesIsNotTakenForStill) {
    sprite("field", 0, {0, 0, 0});
    engine::GameObject& sky = sprite("sky", 1, {0, 0, 0});
    engine::Material m;
    m.name = "sky";
    auto material = engine::Materials::of(world).add(m);
    sky.get<engine::Sprite>()->material = material;
    auto& ball = world.createObject("ball");
    ball.setLocalPosition({5, 0, 0});
    auto& filter = ball.add<engine::MeshFilter>();
    filter.sharedMesh = std::make_shared<engine::Mesh>(engine::makeSphere(1, 8, 6));
    frame();
    frame();
    // In drawing order: field, ball (order 0, but farther), sky.
    EXPECT_EQ(frame().inBackdrop, (std::vector<bool>{true, true, true}));
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<bool> inBackdrop;
    };
    const Case cases[] = {
        {"the picture scrolls", [&] { material->offset.x += 0.1f; }, {true, true, false}},
        {"the ball turns about y, which moves none of its outline",
         [&] { ball.setLocalEulerAngles(ball.localEulerAngles() + engine::Vec3{0, 10, 0}); }, {true, false, true}},
        {"its own mesh is taken to be changed", [&] { filter.mesh()->normals[0] = {0, 0, 1}; }, {true, false, true}},
    };
    for (const Case& c : cases) {
        frame();
        c.change();
        EXPECT_EQ(frame().inBackdrop, c.inBackdrop) << c.what;
    }
}

// Wholly off the screen an item draws nothing and changes nothing: however it moves there, what is
// on the screen stays in the backdrop, and it is marked for the backend to leave out. Once a few of
// its pixels reach the screen it is drawn again.
TEST_F(BackdropTest, WhatMovesOffTheScreenLeavesTheBackdropAlone) {
    // A mower waiting under the far end of a lawn that runs on past the screen's edge (at 8.89).
    engine::GameObject& away = sprite("away", 0, {12, -2, 0});  // 1 unit wide
    engine::GameObject& lawn = sprite("lawn", 1, {0, -2, 0});
    lawn.get<engine::Sprite>()->size = {30, 2, 0};
    sprite("sky", 2, {0, 2, 0});
    EXPECT_EQ(uses(3), (std::vector<Use>{Use::DrawAll, Use::DrawAll, Use::Build}));
    for (int i = 0; i < 3; ++i) {
        away.setLocalPosition({12.f + static_cast<float>(i), -2, 0});
        const auto plan = frame();
        EXPECT_EQ(plan.use, Use::Reuse) << i;
        EXPECT_EQ(plan.offScreen, (std::vector<bool>{true, false, false})) << i;
        EXPECT_EQ(plan.still, (std::vector<std::size_t>{1, 2})) << i;
    }
    // A few pixels of it on the screen: it is drawn, and the lawn over it with it.
    away.setLocalPosition({9.3f, -2, 0});
    const auto plan = frame();
    EXPECT_EQ(plan.offScreen, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(plan.inBackdrop, (std::vector<bool>{false, false, true}));
}

// Items are compared as they are drawn: a tint that changes by less than a step of the 256 a
// channel has, or an alpha that climbs on past 1, draws the same picture and keeps the backdrop.
TEST_F(BackdropTest, TintsCompareAsDrawn) {
    struct Case {
        const char* what;
        engine::Color from, to;
        bool still;
    };
    const Case cases[] = {
        {"alpha past 1", {1, 1, 1, 1}, {1, 1, 1, 1.4f}, true},
        {"alpha further past 1", {1, 1, 1, 1.4f}, {1, 1, 1, 2.5f}, true},
        {"a fraction of a step", {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5012f}, true},
        {"below 0", {0, 0, 0, 1}, {-0.3f, 0, 0, 1}, true},
        {"a step of alpha", {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f + 1.f / 255}, false},
        {"a step of red", {0.5f, 1, 1, 1}, {0.5f + 1.f / 255, 1, 1, 1}, false},
        {"alpha down from past 1", {1, 1, 1, 1.4f}, {1, 1, 1, 0.99f}, false},
    };
    sprite("ground", 0, {0, -2, 0});
    engine::GameObject& sky = sprite("sky", 1, {0, 2, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sky.get<engine::Sprite>()->tint = c.from;
        ASSERT_EQ(uses(4).back(), Use::Reuse);
        sky.get<engine::Sprite>()->tint = c.to;
        const auto plan = frame();
        EXPECT_EQ(plan.inBackdrop[1], c.still);
        EXPECT_EQ(plan.use, c.still ? Use::Reuse : Use::DrawAll);
    }
}

// What every backend is asked to draw for a plan: four items, 0 and 2 still, 3 off the screen.
TEST(BackdropPaint, EachPlanIsDrawnTheSameWayOnEveryBackend) {
    struct Recorder : engine::BackdropPainter {
        bool canBuild = true;
        std::string calls;
        void background() override { calls += "bg "; }
        void item(std::size_t i) override { calls += std::to_string(i) + " "; }
        void keep(std::size_t i) override { calls += "keep" + std::to_string(i) + " "; }
        bool beginBackdrop() override {
            calls += "[";
            return canBuild;
        }
        void endBackdrop() override { calls += "] "; }
        void copyBackdrop(std::size_t items) override { calls += "copy" + std::to_string(items) + " "; }
    };
    struct Case {
        Use use;
        bool canBuild;
        const char* calls;
    };
    const Case cases[] = {
        {Use::DrawAll, true, "bg 0 1 2 keep3 "},
        {Use::Reuse, true, "copy2 keep0 1 keep2 keep3 "},
        {Use::Build, true, "[bg 0 2 ] copy2 1 keep3 "},
        {Use::Build, false, "[bg 0 1 2 keep3 "},
    };
    for (const Case& c : cases) {
        BackdropCache::Plan plan;
        plan.use = c.use;
        plan.still = {0, 2};
        plan.inBackdrop = {true, false, true, false};
        plan.offScreen = {false, false, false, true};
        BackdropCache cache;
        Recorder r;
        r.canBuild = c.canBuild;
        cache.paint(plan, r);
        EXPECT_EQ(r.calls, c.calls) << static_cast<int>(c.use) << (c.canBuild ? "" : ", no backdrop to draw into");
    }
}

}  // namespace
