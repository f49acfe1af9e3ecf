// ReverseNormals turns a mesh inside out, once, in its object's own copy, and gives the mesh
// collider the turned mesh.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "game/decor/ReverseNormals.h"
#include "tests/game/decor/DecorFixture.h"

using decor_test::DecorScene;

namespace {

// Two sub-meshes, so that every one of them is seen to turn.
const char* kTwoParts = R"(
  {"name": "shape", "mesh": {
     "vertices": [[0, 0, 0], [0, 1, 0], [1, 1, 0], [1, 0, 0], [2, 0, 0], [2, 1, 0]],
     "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1], [0, 0, -1], [0, 0.6, -0.8], [0, 0, -1]],
     "subMeshes": [[0, 1, 2, 0, 2, 3], [3, 2, 5, 3, 5, 4]]},
   "meshCollider": {},
   "components": [{"type": "ReverseNormals"}]})";

TEST(ReverseNormals, NegatesEveryNormalAndSwapsTheFirstTwoIndicesOfEveryTriangleOnce) {
    DecorScene s(kTwoParts);
    auto* filter = s.obj("shape").get<engine::MeshFilter>();
    const auto original = filter->sharedMesh;  // what the scene made, shared
    s.frames(5);
    const engine::Mesh& m = *filter->sharedMesh;
    EXPECT_NE(&m, original.get());
    EXPECT_EQ(m.normals[0], (engine::Vec3{0, 0, 1}));
    EXPECT_EQ(m.normals[4], (engine::Vec3{0, -0.6f, 0.8f}));
    EXPECT_EQ(m.subMeshes[0], (std::vector<std::uint32_t>{1, 0, 2, 2, 0, 3}));
    EXPECT_EQ(m.subMeshes[1], (std::vector<std::uint32_t>{2, 3, 5, 5, 3, 4}));
    EXPECT_EQ(m.vertices, original->vertices);
    // The scene's mesh is left as it was, for whoever else uses it.
    EXPECT_EQ(original->normals[0], (engine::Vec3{0, 0, -1}));
    EXPECT_EQ(original->subMeshes[0], (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // And the collider has the turned mesh.
    EXPECT_EQ(s.obj("shape").get<engine::MeshCollider>()->sharedMesh.get(), &m);
}

TEST(ReverseNormals, ASphereTurnedInsideOutIsHitOnItsFarSideFromTheFront) {
    DecorScene s(R"({"name": "ball", "position": [0, 0, 2], "mesh": {"shape": "sphere", "radius": 1}, "meshCollider": {}},
                    {"name": "inside", "position": [3, 0, 2], "mesh": {"shape": "sphere", "radius": 1}, "meshCollider": {},
                     "components": [{"type": "ReverseNormals"}]})");
    s.frames(1);
    for (const char* name : {"ball", "inside"}) {
        auto& o = s.obj(name);
        const float x = o.position().x;
        auto hit = engine::raycast(o, *o.get<engine::MeshCollider>(), {x, 0, -10}, {0, 0, 1});
        ASSERT_TRUE(hit) << name;
        // The ball is hit on its near side (z 1), the inside-out one on its far side (z 3).
        EXPECT_NEAR(hit->point.z, std::string(name) == "ball" ? 1.f : 3.f, 1e-3) << name;
    }
}

TEST(ReverseNormals, AnObjectWithoutAMeshIsLeftAsItIs) {
    DecorScene s(R"({"name": "plain", "position": [1, 2, 3], "sprite": {"art": "box"}, "components": [{"type": "ReverseNormals"}]})");
    s.frames(3);
    EXPECT_EQ(s.obj("plain").position(), (engine::Vec3{1, 2, 3}));
    EXPECT_FALSE(s.obj("plain").get<engine::MeshFilter>());
    EXPECT_EQ(s.world().faultCount(), 0);
    EXPECT_EQ(s.world().log().errorCount(), 0);
}

}  // namespace
