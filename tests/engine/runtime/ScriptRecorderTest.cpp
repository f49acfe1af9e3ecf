// What the desktop writes with --record, and that the simulator replays it to the same game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/runtime/ScriptRecorder.h"
#include "engine/scenefile/Script.h"
#include "tests/support/GameFixture.h"

namespace {

TEST(ScriptRecorder, WritesWorldPointsWithTheFrameTimeAndOneMovePerFrame) {
    testing_support::GameFixture f;
    ASSERT_TRUE(f.load("sandbox"));
    std::ostringstream out;
    {
        engine::ScriptRecorder r(f.world(), out);
        r.down(0.5, {640, 360, 0});
        r.move(0.516666, {700, 360, 0});
        r.move(0.516666, {760, 300, 0});  // same frame: only the last is written
        r.move(0.533333, {820, 240, 0});
        r.up(0.55, {820, 240, 0});
        r.back(1.25);
        r.closeAd(2);  // a replay has no advert overlay to press: the close itself is kept
    }
    const engine::CameraView cam = engine::mainCamera(f.world());
    const engine::Vec3 w = cam.screenToWorld({760, 300, 0});
    std::ostringstream expectMove;
    expectMove << "{\"t\":0.5166,\"move\":[" << std::round(w.x * 1e4) / 1e4 << "," << std::round(w.y * 1e4) / 1e4 << "]}";
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.find('\n')), "{\"t\":0.5,\"down\":[0,0]}");
    EXPECT_NE(text.find(expectMove.str()), std::string::npos) << text;
    EXPECT_NE(text.find("\"t\":1.25,\"back\":true}"), std::string::npos);
    auto ops = engine::parseScript(text, "recorded");
    ASSERT_TRUE(ops) << ops.errors().front();
    ASSERT_EQ(ops->size(), 6u);
    EXPECT_EQ((*ops)[1].kind, engine::ScriptOp::Move);
    EXPECT_EQ((*ops)[4].kind, engine::ScriptOp::Back);
    EXPECT_EQ((*ops)[5].kind, engine::ScriptOp::CloseAd);
    EXPECT_DOUBLE_EQ((*ops)[5].t, 2);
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
        auto frameTime = [&] { return f.world().time() + testing_support::GameFixture::kStep; };
        engine::Vec3 s = screen(0, 0);
        input.pointerDown(s.x, s.y);
        r.down(frameTime(), s);
        f.frames(1);
        for (int i = 1; i <= 12; ++i) {
            s = screen(0.25f * static_cast<float>(i), -0.1f * static_cast<float>(i));
            input.pointerMove(s.x, s.y);
            r.move(frameTime(), s);
            f.frames(1);
        }
        input.pointerUp(s.x, s.y);
        r.up(frameTime(), s);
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

// What the simulated child does goes through the script player; recorded there, it is a script
// that plays the same level again without the child.
TEST(ScriptRecorder, TheSimulatedChildsMovesRecordedThroughThePlayerReplayToTheSameGame) {
    std::ostringstream out;
    std::vector<std::string> played;
    double playedFor = 0;
    {
        testing_support::GameFixture f;
        ASSERT_TRUE(f.load("level1"));
        engine::ScriptRecorder r(f.world(), out);
        f.player().setRecorder(&r);
        ASSERT_TRUE(f.playUntil("Scene1.clickNext", 30));
        played = f.steps();
        playedFor = f.world().time();
        f.player().setRecorder(nullptr);
    }
    testing_support::GameFixture g;
    ASSERT_TRUE(g.load("level1"));
    g.script(out.str());
    ASSERT_TRUE(g.runUntil("Scene1.clickNext", 30));
    EXPECT_EQ(g.steps(), played);
    EXPECT_DOUBLE_EQ(g.world().time(), playedFor);
}

}  // namespace
