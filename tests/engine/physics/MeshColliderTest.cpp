// Rays against mesh colliders: the nearest front face, placed with its object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/media/Mesh.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

// Each case places a sphere of radius 1 in a fresh world, casts one ray given in world coordinates
// and compares the hit with a world point.
TEST(MeshCollider, ARayMeetsTheNearestFaceTurnedTowardsItWhereverTheObjectIs) {
    struct Case {
        const char* what;
        Vec3 position, rotation, scale;
        Vec3 origin, direction;
        bool hits;
        // Read only when `hits` is true.
        Vec3 point;
    };
    // Off to the side, the sphere is met at z = -sqrt(1 - 0.36 - 0.36) = -0.529. Moved and scaled,
    // the centre is at z = 2 and the radius is 2, so the near face is at 0. Mirroring reverses the
    // winding of the triangles, which must not turn the far face into the front one.
    const Case cases[] = {
        {"straight on", {0, 0, 0}, {}, {1, 1, 1}, {0, 0, -5}, {0, 0, 1}, true, {0, 0, -1}},
        {"from behind: the far face", {0, 0, 0}, {}, {1, 1, 1}, {0, 0, 5}, {0, 0, -1}, true, {0, 0, 1}},
        {"off to the side", {0, 0, 0}, {}, {1, 1, 1}, {0.6f, 0.6f, -5}, {0, 0, 1}, true, {0.6f, 0.6f, -0.529f}},
        {"missed", {0, 0, 0}, {}, {1, 1, 1}, {1.2f, 0, -5}, {0, 0, 1}, false, {}},
        {"moved and scaled", {3, 1, 2}, {}, {2, 2, 2}, {3, 1, -5}, {0, 0, 1}, true, {3, 1, 0}},
        {"turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, -5}, {0, 0, 1}, true, {0, 0, -1}},
        {"mirrored: still its outside", {0, 0, 0}, {}, {-1, 1, 1}, {0, 0, -5}, {0, 0, 1}, true, {0, 0, -1}},
        {"pointing away", {0, 0, 0}, {}, {1, 1, 1}, {0, 0, -5}, {0, 0, -1}, false, {}},
    };
    for (const Case& c : cases) {
        World world;
        auto& o = world.createObject("ball");
        o.setPosition(c.position);
        o.setEulerAngles(c.rotation);
        o.setLocalScale(c.scale);
        auto& collider = o.add<MeshCollider>();
        collider.sharedMesh = std::make_shared<Mesh>(makeSphere(1, 48, 32));
        auto hit = raycast(o, collider, c.origin, c.direction);
        // A mismatch ends the test here, so the hit is never read when it is empty.
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        // The sphere is made of flat faces lying slightly inside the true one, hence the
        // tolerance.
        EXPECT_NEAR(hit->point.x, c.point.x, 0.01) << c.what;
        EXPECT_NEAR(hit->point.y, c.point.y, 0.01) << c.what;
        EXPECT_NEAR(hit->point.z, c.point.z, 0.01) << c.what;
        // Distance is in world units: 5 for the scaled case, not the 2.5 measured in the object's
        // own space.
        EXPECT_NEAR(hit->distance, distance(c.origin, hit->point), 1e-3) << c.what;
    }
}

TEST(MeshCollider, ADisabledColliderOrOneWithoutAMeshIsNeverHit) {
    World world;
    auto& o = world.createObject("quad");
    auto& collider = o.add<MeshCollider>();
    EXPECT_FALSE(raycast(o, collider, {0, 0, -5}, {0, 0, 1}));
    collider.sharedMesh = std::make_shared<Mesh>(makeQuad(1, 1));
    EXPECT_TRUE(raycast(o, collider, {0, 0, -5}, {0, 0, 1}));
    EXPECT_FALSE(raycast(o, collider, {0, 0, 5}, {0, 0, -1}));  // its back
    // The same ray hit a moment ago, so only this flag can explain the miss.
    collider.enabled = false;
    EXPECT_FALSE(raycast(o, collider, {0, 0, -5}, {0, 0, 1}));
}

}  // namespace
