// The decorations scene: every decoration in one place, loadable by name outside the routing
// table; its knob turns and its crack game sets off every crack's bursts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/media/AudioSource.h"
#include "engine/media/Mesh.h"
#include "game/decor/CollisionScript.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"

using testing_support::GameFixture;

namespace {

TEST(DecorationsScene, CarriesEveryDecorationAndIsOutsideTheRoutingTable) {
    for (const std::string& name : game::buildTable()) EXPECT_NE(name, "decorations");
    GameFixture f;
    ASSERT_TRUE(f.load("decorations"));
    f.frames(2);
    std::set<std::string> types;
    for (auto* o : f.world().objects())
        for (auto& n : o->componentNames()) types.insert(n);
    for (const char* t : {"ArrowEffect", "LoopRotate", "Rotation", "BlinkEffect", "ReadyEffect", "RotateAxix",
                          "Done_BGScroller", "ScrollScript", "bgScrollling", "ReverseNormals", "CollisionScript"})
        EXPECT_TRUE(types.count(t)) << t;
    // The inside-out ball beside its twin: the same mesh, turned.
    const auto& outside = *f.obj("ball").get<engine::MeshFilter>()->sharedMesh;
    const auto& inside = *f.obj("ballInside").get<engine::MeshFilter>()->sharedMesh;
    EXPECT_EQ(inside.normals[5], outside.normals[5] * -1.f);
    EXPECT_EQ(f.world().faultCount(), 0);
}

TEST(DecorationsScene, DraggingTheBoxOverEveryCrackSetsOffItsBurstsAndTheKnobTurns) {
    GameFixture f;
    ASSERT_TRUE(f.load("decorations"));
    f.frames(2);
    // A quarter turn of the knob.
    const engine::Vec3 knob = f.obj("knob").position();
    f.down(knob.x + 0.8f, knob.y);
    f.frames(1);
    f.move(knob.x, knob.y + 0.8f);
    f.frames(1);
    f.up(knob.x, knob.y + 0.8f);
    f.frames(1);
    EXPECT_NEAR(f.obj("knob").eulerAngles().z, 90, 0.01);
    // The box over each crack in turn, held all the way.
    const auto mark = f.read().mark();
    engine::Vec3 at = f.obj("box").position();
    f.down(at.x, at.y);
    f.frames(1);
    for (int i = 1; i <= 11; ++i) {
        const engine::Vec3 to = f.obj("crack" + std::to_string(i)).position();
        for (int step = 1; step <= 10; ++step) {
            const engine::Vec3 p = lerp(at, to, static_cast<float>(step) / 10);
            f.move(p.x, p.y);
            f.frames(1);
        }
        at = to;
        EXPECT_EQ(f.objectsNamed("crack" + std::to_string(i)), 0) << "crack" << i;
    }
    f.up(at.x, at.y);
    f.frames(1);
    for (const std::string& e : game::CollisionScript::emitters())
        EXPECT_EQ(f.read().count("particles", {{"name", e}, {"do", "play"}}, mark), 1) << e;
    EXPECT_TRUE(f.logged("crack1*******"));
    EXPECT_TRUE(f.logged("crack2"));
    EXPECT_TRUE(f.world().find("box"));
}

}  // namespace
