// One pointer from a platform's mouse and fingers, for every backend: who owns it, what the game
// and the recorder hear, and that the sandbox box follows only the owner.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/runtime/PointerRouter.h"
#include "engine/runtime/ScriptRecorder.h"
#include "tests/support/GameFixture.h"

namespace {

struct Router : ::testing::Test {
    testing_support::GameFixture f;
    std::unique_ptr<engine::AdOverlay> ads;
    std::unique_ptr<engine::PointerRouter> router;
    void SetUp() override {
        ASSERT_TRUE(f.load("sandbox"));
        ads = std::make_unique<engine::AdOverlay>(f.world());
        router = std::make_unique<engine::PointerRouter>(f.engine().input(), *ads);
        f.frames(1);
    }
    engine::Vec3 box() { return f.obj("box").position(); }
};

// The box sits in the middle of the screen (640, 360).
TEST_F(Router, TheFirstFingerOwnsThePointerAndTheMouseAndOtherFingersWaitTillItLifts) {
    const engine::Vec3 start = box();
    router->fingerDown(7, {640, 360, 0});
    router->fingerDown(8, {100, 100, 0});
    router->mouseDown({1200, 50, 0});
    f.frames(1);
    router->fingerMove(8, {100, 600, 0});
    router->mouseMove({1200, 600, 0});
    router->fingerMove(7, {740, 360, 0});
    f.frames(1);
    router->mouseUp({1200, 600, 0});
    router->fingerUp(8, {100, 600, 0});
    f.frames(1);
    EXPECT_TRUE(f.engine().input().pointerHeld()) << "the other finger's lift is not the owner's";
    router->fingerUp(7, {740, 360, 0});
    f.frames(2);
    EXPECT_FALSE(f.engine().input().pointerHeld());
    EXPECT_GT(box().x, start.x + 0.1f);
    EXPECT_NEAR(box().y, start.y, 1e-3);
    // Now the mouse may have it.
    router->mouseDown({740, 360, 0});
    EXPECT_TRUE(router->held());
    router->mouseUp({740, 360, 0});
    EXPECT_FALSE(router->held());
}

TEST_F(Router, WhatReachesTheGameIsRecordedAndHoveringIsNot) {
    std::ostringstream script;
    {
        engine::ScriptRecorder recorder(f.world(), script);
        router->mouseMove({10, 10, 0});  // hovering
        f.frames(1);
        router->mouseDown({640, 360, 0});
        router->fingerDown(3, {20, 20, 0});  // ignored: the mouse holds the pointer
        f.frames(1);
        router->fingerMove(3, {30, 30, 0});
        router->mouseMove({700, 360, 0});
        f.frames(1);
        router->fingerUp(3, {30, 30, 0});
        router->mouseUp({700, 360, 0});
        router->back();
        f.frames(1);
    }
    std::istringstream lines(script.str());
    std::string line, kinds;
    while (std::getline(lines, line)) {
        for (const char* k : {"down", "move", "up", "back"})
            if (line.find(std::string("\"") + k + "\"") != std::string::npos) kinds += std::string(k) + " ";
    }
    EXPECT_EQ(kinds, "down move up back ");
}

}  // namespace
