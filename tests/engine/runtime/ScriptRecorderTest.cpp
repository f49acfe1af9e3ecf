// What the desktop writes with --record, and that the simulator replays it to the same game.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/runtime/ScriptRecorder.h"
#include "engine/scenefile/Script.h"
#include "tests/support/GameFixture.h"

namespace {

// Each line carries the game time of the frame that applied it and the world point the input
// stage worked out, through the camera of that frame (here moved after the events were given). A
// held pointer's moves are written once a frame, at the last place; a move that an up follows in
// the same frame changes nothing and is not written.
TEST(ScriptRecorder, WritesWhatTheInputStageAppliedWithItsWorldPointsAndOneMovePerFrame) {
    testing_support::GameFixture f;
    ASSERT_TRUE(f.load("sandbox"));
    f.frames(1);
    auto& input = f.engine().input();
    std::ostringstream out;
    std::vector<std::string> expected;
    auto expect = [&](const char* kind) {
        const engine::Vec3 w = input.pointerWorld();
        std::ostringstream line;
        line << "{\"t\":" << std::floor(f.world().time() * 1e4 + 1e-7) / 1e4 << ",\"" << kind << "\":["
             << std::round(w.x * 1e4) / 1e4 << "," << std::round(w.y * 1e4) / 1e4 << "]}";
        expected.push_back(line.str());
    };
    {
        engine::ScriptRecorder r(f.world(), out);
        input.pointerDown(640, 360);
        f.frames(1);
        expect("down");
        input.pointerMove(700, 360);
        input.pointerMove(760, 300);
        engine::GameObject& camera = f.obj("Main Camera");
        camera.setPosition(camera.position() + engine::Vec3{1, 0.5f, 0});
        f.frames(1);
        expect("move");
        EXPECT_NEAR(input.pointerWorld().x, engine::mainCamera(f.world()).screenToWorld({760, 300, 0}).x, 1e-5);
        EXPECT_GT(input.pointerWorld().x, 1.f) << "through the moved camera";
        input.pointerMove(820, 240);
        input.pointerUp(820, 240);
        f.frames(1);
        expect("up");
        input.backKey();
        f.frames(1);
        std::ostringstream back;
        back << "{\"t\":" << std::floor(f.world().time() * 1e4 + 1e-7) / 1e4 << ",\"back\":true}";
        expected.push_back(back.str());
        input.pointerMove(100, 100);  // hovering: not written
        f.frames(1);
        // A full-screen advert the player closed never reaches the game, but is kept for a replay.
        input.adClosed();
        std::ostringstream closed;
        closed << "{\"t\":" << std::floor(f.world().time() * 1e4 + 1e-7) / 1e4 << ",\"closeAd\":true}";
        expected.push_back(closed.str());
    }
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);
    auto ops = engine::parseScript(out.str(), "recorded");
    ASSERT_TRUE(ops) << ops.errors().front();
    ASSERT_EQ(ops->size(), 5u);
    EXPECT_EQ((*ops)[1].kind, engine::ScriptOp::Move);
    EXPECT_EQ((*ops)[3].kind, engine::ScriptOp::Back);
    EXPECT_EQ((*ops)[4].kind, engine::ScriptOp::CloseAd);
}

TEST(ScriptRecorder, ARecordedDragReplaysToTheSamePlace) {
    // Play a drag by hand through the input, recording it; replay the record in a fresh game.
    std::ostringstream out;
    engine::Vec3 handPlayed;
    {
        testing_support::GameFixture f;
        ASSERT_TRUE(f.load("sandbox"));
        engine::ScriptRecorder r(f.world(), out);
        auto& input = f.engine().input();
        f.frames(1);
        auto screen = [&](float x, float y) { return engine::mainCamera(f.world()).worldToScreen({x, y, 0}); };
        engine::Vec3 s = screen(0, 0);
        input.pointerDown(s.x, s.y);
        f.frames(1);
        for (int i = 1; i <= 12; ++i) {
            s = screen(0.25f * static_cast<float>(i), -0.1f * static_cast<float>(i));
            input.pointerMove(s.x, s.y);
            f.frames(1);
        }
        input.pointerUp(s.x, s.y);
        f.frames(5);
        handPlayed = f.obj("box").position();
    }
    testing_support::GameFixture g;
    ASSERT_TRUE(g.load("sandbox"));
    g.script(out.str());
    g.frames(20);
    const engine::Vec3 replayed = g.obj("box").position();
    EXPECT_NEAR(replayed.x, handPlayed.x, 1e-3);
    EXPECT_NEAR(replayed.y, handPlayed.y, 1e-3);
    EXPECT_GT(handPlayed.x, 1.f);  // the box did move
}

// What the simulated child does goes through the script player to the input; recorded, it is a
// script that plays the same level again without the child.
TEST(ScriptRecorder, TheSimulatedChildsMovesRecordedThroughThePlayerReplayToTheSameGame) {
    std::ostringstream out;
    std::vector<std::string> played;
    double playedFor = 0;
    {
        testing_support::GameFixture f;
        ASSERT_TRUE(f.load("level1"));
        engine::ScriptRecorder r(f.world(), out);
        ASSERT_TRUE(f.playUntil("Scene1.clickNext", 30));
        played = f.steps();
        playedFor = f.world().time();
    }
    testing_support::GameFixture g;
    ASSERT_TRUE(g.load("level1"));
    g.script(out.str());
    ASSERT_TRUE(g.runUntil("Scene1.clickNext", 30));
    EXPECT_EQ(g.steps(), played);
    EXPECT_DOUBLE_EQ(g.world().time(), playedFor);
}

}  // namespace
