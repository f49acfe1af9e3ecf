// Meshes: the generated sphere and quad face the way their normals say, the mesh check finds what
// is malformed, and an object's mesh is its own once it is asked for. Shared materials.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"

using namespace engine;

namespace {

// Checks generated geometry by working out each triangle's facing from its corners, then checks
// how meshes and materials are shared. The cross product of two sides gives a triangle's direction
// and twice its area, and the dot product tells whether that direction agrees with the expected
// one. The sphere and quad tests first require an empty fault(), since their loops trust the index
// lists. The sharing tests compare pointers as well as values, to tell a copy from the same
// object.
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST(Mesh, TheGeneratedSphereIsWholeWithEveryFaceAndNormalTurnedOutwards) {
    // From the smallest sphere to a fine one: 3 by 2 gives 3 * 2 = 6 triangles, 24 by 16 gives 24
    // * 30 = 720.
    for (auto [segments, rings] : {std::pair{3, 2}, {8, 5}, {24, 16}, {64, 48}}) {
        const Mesh m = makeSphere(2, segments, rings);
        ASSERT_EQ(m.fault(), "") << segments << "x" << rings;
        // Two triangles per cell, less one at each pole.
        EXPECT_EQ(m.triangleCount(), static_cast<std::size_t>(segments * (2 * rings - 2)));
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            EXPECT_NEAR(m.vertices[i].length(), 2, 1e-4);
            EXPECT_NEAR(m.normals[i].length(), 1, 1e-5);
            // A unit normal and a point at distance 2 give 2 only when both point the same way; an
            // inward normal would give -2.
            EXPECT_NEAR(dot(m.normals[i], m.vertices[i]), 2, 1e-4);
            EXPECT_GE(m.uv[i].x, 0);
            EXPECT_LE(m.uv[i].y, 1);
        }
        double area = 0;
        for (const auto& list : m.subMeshes)
            for (std::size_t k = 0; k < list.size(); k += 3) {
                const Vec3 a = m.vertices[list[k]], b = m.vertices[list[k + 1]], c = m.vertices[list[k + 2]];
                // The sphere is centred on the origin, so the sum of the corners points outwards
                // and must agree with this direction.
                const Vec3 side = cross(b - a, c - a);
                ASSERT_GT(side.length(), 1e-6) << "a degenerate triangle at " << k;
                EXPECT_GT(dot(side, a + b + c), 0) << "triangle " << k / 3 << " faces inwards";
                area += side.length() / 2;
            }
        // Flat triangles cut inside the sphere, and coarse ones lose too much area to compare. At
        // radius 2 the full area is about 50.3, and 5 percent of it is allowed.
        if (segments >= 24) {
            EXPECT_NEAR(area, 4 * 3.14159265 * 4, 0.05 * 4 * 3.14159265 * 4);
        }
    }
    // Its middle faces the camera (which looks along +z), where u is one half.
    const Mesh m = makeSphere(1, 24, 16);
    // Finds the vertex with the smallest z. Even counts of segments and rings put one exactly at
    // the middle of the near side.
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        if (m.vertices[i].z < m.vertices[nearest].z) nearest = i;
    EXPECT_NEAR(m.vertices[nearest].z, -1, 1e-5);
    EXPECT_NEAR(m.uv[nearest].x, 0.5f, 1e-5);
    EXPECT_NEAR(m.uv[nearest].y, 0.5f, 1e-5);
}

TEST(Mesh, TheQuadFacesTheCameraClockwiseOnTheScreen) {
    const Mesh m = makeQuad(2, 1);
    ASSERT_EQ(m.fault(), "");
    EXPECT_EQ(m.triangleCount(), 2u);
    for (std::size_t k = 0; k < 6; k += 3) {
        const auto& l = m.subMeshes[0];
        const Vec3 side = cross(m.vertices[l[k + 1]] - m.vertices[l[k]], m.vertices[l[k + 2]] - m.vertices[l[k]]);
        // With x to the right and y up, a negative z also means the corners run clockwise on the
        // screen.
        EXPECT_LT(side.z, 0);  // towards the camera
    }
    // Vertex 2 is the top right corner: half the width, half the height, and the far end of both
    // texture axes.
    EXPECT_EQ(m.vertices[2], (Vec3{1, 0.5f, 0}));
    EXPECT_EQ(m.uv[2], (Vec2{1, 1}));
}

TEST(Mesh, TheCheckNamesWhatIsMalformed) {
    struct Case {
        const char* what;
        void (*spoil)(Mesh&);
        const char* fault;
    };
    // The quad has 4 vertices and 6 indices, so index value 4 is one too far. Texture coordinates
    // may be missing altogether but not in part, and an empty sub-mesh is a whole number of
    // triangles, namely none.
    const Case cases[] = {
        {"a normal short", [](Mesh& m) { m.normals.pop_back(); }, "4 vertices but 3 normals"},
        {"texture coordinates short", [](Mesh& m) { m.uv.pop_back(); }, "4 vertices but 3 texture coordinates"},
        {"no texture coordinates", [](Mesh& m) { m.uv.clear(); }, ""},
        {"half a triangle", [](Mesh& m) { m.subMeshes.push_back({0, 1}); },
         "sub-mesh 1 has 2 indices, not a whole number of triangles"},
        {"an index too far", [](Mesh& m) { m.subMeshes[0][4] = 4; },
         "sub-mesh 0 index 4 is 4, past the last of 4 vertices"},
        {"an empty sub-mesh", [](Mesh& m) { m.subMeshes.push_back({}); }, ""},
    };
    for (const Case& c : cases) {
        // A new quad for each case, so one fault can't hide the next.
        Mesh m = makeQuad(1, 1);
        c.spoil(m);
        EXPECT_EQ(m.fault(), c.fault) << c.what;
    }
}

TEST(MeshFilter, AnObjectsOwnMeshIsACopyMadeOnceAndTheSharedOneStaysAsItWas) {
    auto shared = std::make_shared<const Mesh>(makeQuad(1, 1));
    MeshFilter a, b;
    a.sharedMesh = shared;
    b.sharedMesh = shared;
    // The first call copies the mesh and puts the copy in a.sharedMesh; later calls return that
    // copy.
    Mesh* own = a.mesh();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a.mesh(), own);  // once
    EXPECT_EQ(a.sharedMesh.get(), own);
    // A write through the own mesh must not show in the shared one, which other filters still use.
    own->normals[0] = {0, 0, 1};
    EXPECT_EQ(shared->normals[0], (Vec3{0, 0, -1}));
    EXPECT_EQ(b.sharedMesh, shared);
    MeshFilter empty;
    EXPECT_EQ(empty.mesh(), nullptr);
}

TEST(Materials, AMaterialIsSharedByNameAndTheFirstOneBroughtInStays) {
    World world;
    Material clouds;
    clouds.name = "clouds";
    clouds.offset = {0.25f, 0};
    auto first = Materials::of(world).add(clouds);
    // Changed after the first add: the stored material keeps 0.25, so it doesn't follow this
    // variable, and the second add returns it unchanged.
    clouds.offset = {0.75f, 0};
    auto second = Materials::of(world).add(clouds);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->offset.x, 0.25f);
    EXPECT_EQ(Materials::of(world).find("clouds"), first);
    EXPECT_EQ(Materials::of(world).find("sky"), nullptr);
    EXPECT_EQ(&Materials::of(world), &Materials::of(world));
}

TEST(Materials, OffsetsWrapIntoOneTurn) {
    struct Case {
        float v, wrapped;
    };
    // Results lie from 0 up to but not including 1. The tiny negative is the hard case: 1 - 1e-9
    // rounds to 1 in a float, which must come out as 0. NAN gives 0 too.
    for (const Case c : {Case{0, 0}, {0.25f, 0.25f}, {1, 0}, {3.75f, 0.75f}, {-0.25f, 0.75f}, {-1e-9f, 0}, {NAN, 0}})
        EXPECT_FLOAT_EQ(wrapUnit(c.v), c.wrapped) << c.v;
}

}  // namespace
