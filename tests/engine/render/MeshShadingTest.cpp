// Meshes as triangles to draw: front faces only, lit, farthest first; and texture offsets cut into
// pieces that each stay inside one copy of the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshShading.h"

using namespace engine;

namespace {

// Half the cross product of two edges, seen flat: z is ignored, and fabs makes the result the same
// for either winding. For example (0, 0), (2, 0), (0, 2) gives |2 x 2 - 0| / 2 = 2.
float area2D(const TexturedVertex& a, const TexturedVertex& b, const TexturedVertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y)) / 2;
}
// Every three vertices are one triangle. Overlapping triangles are counted twice, so a total that
// equals the outline's area also shows that nothing is covered double. Testing k + 2 against the
// size keeps an empty list from wrapping below zero.
float total(const std::vector<TexturedVertex>& t) {
    float sum = 0;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) sum += area2D(t[k], t[k + 1], t[k + 2]);
    return sum;
}

TEST(MeshShading, ASphereShowsItsNearHalfLitFromTheUpperLeftAndInsideOutItsFarHalfFromWithin) {
    World world;
    auto& o = world.createObject("ball");
    o.setLocalPosition({1, 2, 5});
    Mesh mesh = makeSphere(1, 32, 24);
    const auto near = shadeMesh(o, mesh, {1, 1, 1, 1});
    // Turning the ball inside out takes both steps: normals point inwards, and swapping two
    // corners reverses each triangle's winding, so that facing and lighting agree on the inner
    // surface.
    for (auto& n : mesh.normals) n = n * -1.f;
    for (auto& list : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) std::swap(list[i], list[i + 1]);
    const auto far = shadeMesh(o, mesh, {1, 1, 1, 1});
    for (const auto* shown : {&near, &far}) {
        const bool inside = shown == &far;
        // About half of the triangles, covering the disc of radius 1 once.
        EXPECT_NEAR(static_cast<float>(shown->size() / 3), mesh.triangleCount() / 2.f, mesh.triangleCount() * 0.05f);
        // The disc's area is pi for radius 1. The tolerance leaves room for the flat facets, which
        // cover slightly less than a true circle.
        EXPECT_NEAR(total(*shown), 3.14159f, 0.05f);
        float depth = 1e9f, brightUpperLeft = 0, brightLowerRight = 0;
        for (std::size_t k = 0; k + 2 < shown->size(); k += 3) {
            // The mean z of the three corners stands for the triangle's depth, larger being
            // farther. It may only fall from one triangle to the next, so that nearer faces are
            // painted over farther ones.
            const float z = ((*shown)[k].position.z + (*shown)[k + 1].position.z + (*shown)[k + 2].position.z) / 3;
            EXPECT_LE(z, depth + 1e-5f) << "not farthest first";
            depth = z;
            // The ball's centre is at z 5: from outside only faces with z below 5 show, from
            // within only those beyond it.
            EXPECT_EQ(z < 5, !inside) << "a face of the wrong half";
        }
        for (const auto& v : *shown) {
            // Measured from the ball's centre at (1, 2), so the two regions compared are opposite
            // corners of the disc, each more than 0.5 out in both directions.
            const float dx = v.position.x - 1, dy = v.position.y - 2;
            if (dx < -0.5f && dy > 0.5f) brightUpperLeft = std::max(brightUpperLeft, v.color.r);
            if (dx > 0.5f && dy < -0.5f) brightLowerRight = std::max(brightLowerRight, v.color.r);
            EXPECT_GE(v.color.r, kAmbientLight - 1e-5f);
            EXPECT_EQ(v.color.a, 1);
        }
        // Light from the upper left strikes the outside there, but on the inside it reaches the
        // opposite wall, so the bright and dark corners trade places.
        if (inside) EXPECT_GT(brightLowerRight, brightUpperLeft + 0.3f);
        else EXPECT_GT(brightUpperLeft, brightLowerRight + 0.3f);
    }
}

TEST(MeshShading, AnOffsetCutsTrianglesWhereThePictureWrapsAndCoversTheSameArea) {
    // A quad of 2 x 2 in output units with texture coordinates 0 to 1.
    const Color white{1, 1, 1, 1};
    // Texture coordinates are the position divided by 2 on both axes, which is what lets the check
    // below work out the expected sample from the position alone. The quad's area is 2 x 2 = 4.
    const std::vector<TexturedVertex> quad{{{0, 0, 0}, white, {0, 0}}, {{0, 2, 0}, white, {0, 1}}, {{2, 2, 0}, white, {1, 1}},
                                           {{0, 0, 0}, white, {0, 0}}, {{2, 2, 0}, white, {1, 1}}, {{2, 0, 0}, white, {1, 0}}};
    struct Case {
        Vec2 offset;
    };
    // No offset, a shift along one axis, along the other, along both, and one beyond a whole
    // picture: (2.25, -1) must sample just as (0.25, 0) would.
    for (const Case& c : {Case{{0, 0}}, {{0.25f, 0}}, {{0, 0.5f}}, {{0.3f, 0.6f}}, {{2.25f, -1}}}) {
        const auto cut = wrapOffset(quad, c.offset);
        EXPECT_NEAR(total(cut), 4, 1e-3) << c.offset.x << ", " << c.offset.y;
        for (const auto& v : cut) {
            EXPECT_GE(v.uv.x, -1e-5f);
            EXPECT_LE(v.uv.x, 1 + 1e-5f);
            EXPECT_GE(v.uv.y, -1e-5f);
            EXPECT_LE(v.uv.y, 1 + 1e-5f);
        }
        // Each piece samples the picture where the offset says: at output (x, y) the picture shows
        // (x / 2 + offset) wrapped; check at every piece's middle.
        for (std::size_t k = 0; k + 2 < cut.size(); k += 3) {
            // The middle is used because it lies inside the piece, away from the seam where a
            // coordinate could rightly be 0 or 1. Coordinates change evenly over a triangle, so
            // the mean of its corners is the value there. With offset 0.25, x = 1.8 gives 0.9 +
            // 0.25 = 1.15, which wraps to 0.15.
            const float x = (cut[k].position.x + cut[k + 1].position.x + cut[k + 2].position.x) / 3;
            const float y = (cut[k].position.y + cut[k + 1].position.y + cut[k + 2].position.y) / 3;
            const float u = (cut[k].uv.x + cut[k + 1].uv.x + cut[k + 2].uv.x) / 3;
            const float v = (cut[k].uv.y + cut[k + 1].uv.y + cut[k + 2].uv.y) / 3;
            EXPECT_NEAR(u, wrapUnit(x / 2 + c.offset.x), 1e-3);
            EXPECT_NEAR(v, wrapUnit(y / 2 + c.offset.y), 1e-3);
        }
    }
}

TEST(DrawListMeshes, AMaterialTintsAndShiftsAndAMeshIsPlacedByItsBox) {
    World world;
    Material m;
    m.name = "sea";
    m.color = {0.5f, 1, 1, 1};
    // Both components lie outside 0 to 1 on purpose: the list is expected to carry only the part
    // within one picture, 1.25 becoming 0.25 and -0.25 becoming 0.75.
    m.offset = {1.25f, -0.25f};
    auto material = Materials::of(world).add(m);
    auto& sea = world.createObject("sea");
    auto& sprite = sea.add<Sprite>();
    sprite.art = "sea";
    sprite.material = material;
    auto& ball = world.createObject("ball");
    ball.setLocalPosition({2, 1, 3});
    ball.setLocalScale({2, 1, 1});
    auto& filter = ball.add<MeshFilter>();
    filter.sharedMesh = std::make_shared<Mesh>(makeSphere(1, 16, 8));
    filter.order = 4;
    filter.material = material;
    const auto list = buildDrawList(world);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(list[0].tint, (Color{0.5f, 1, 1, 1}));
    EXPECT_FLOAT_EQ(list[0].offset.x, 0.25f);
    EXPECT_FLOAT_EQ(list[0].offset.y, 0.75f);
    EXPECT_EQ(list[1].kind, DrawItem::Kind::Mesh);
    // The item points at the shared mesh itself, so building the list has made no copy, and the
    // mesh has to outlive the list.
    EXPECT_EQ(list[1].mesh, filter.sharedMesh.get());
    EXPECT_EQ(list[1].name, nullptr);  // the material has no picture: plain colour
    // A sphere of radius 1 is 2 across; the scale of 2 along x makes the box 4 wide, while its
    // height stays 2.
    EXPECT_NEAR(list[1].width, 4, 1e-3);
    EXPECT_NEAR(list[1].height, 2, 1e-3);
    EXPECT_NEAR(list[1].center.x, 2, 1e-4);
    EXPECT_EQ(list[1].z, 3);
    filter.tint.a = 0;
    EXPECT_EQ(buildDrawList(world).size(), 1u);
    // The mesh's own tint is made visible again first, so that the material's alpha alone accounts
    // for the empty list. Sprite and mesh share one material object, so a single change reaches
    // both.
    filter.tint.a = 1;
    material->color.a = 0;  // a clear material hides all of its kind
    EXPECT_TRUE(buildDrawList(world).empty());
}

}  // namespace
