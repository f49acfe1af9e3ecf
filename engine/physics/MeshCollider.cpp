/*
 * Finds the nearest front face a ray meets by placing the mesh's triangles in the world and
 * testing them one after another.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

std::optional<RayHit> raycast(const GameObject& object, const MeshCollider& collider, Vec3 origin, Vec3 direction) {
    if (!collider.enabled || !collider.sharedMesh) return std::nullopt;
    const Mesh& mesh = *collider.sharedMesh;
    if (!mesh.fault().empty()) return std::nullopt;
    // The placement once, not per vertex.
    const MeshPlacement placement(object);
    // Mirroring flips the winding of a placed triangle, and with it the normal from cross(e1, e2);
    // this sign turns it back.
    const float facing = placement.mirrored ? -1.f : 1.f;
    auto place = [&](std::uint32_t i) { return placement.point(mesh.vertices[i]); };
    std::optional<RayHit> best;
    std::size_t triangle = 0;
    for (const auto& list : mesh.subMeshes)
        for (std::size_t k = 0; k + 2 < list.size(); k += 3, ++triangle) {
            const Vec3 a = place(list[k]), b = place(list[k + 1]), c = place(list[k + 2]);
            const Vec3 e1 = b - a, e2 = c - a;
            // Front faces only: the face's side (cross(e1, e2), turned round when mirrored) must
            // point against the ray.
            if (facing * dot(cross(e1, e2), direction) >= 0) continue;
            // Moller-Trumbore.
            const Vec3 p = cross(direction, e2);
            const float det = dot(e1, p);
            // A ray almost parallel to the triangle's plane gives a det too near zero to divide
            // by.
            if (std::fabs(det) < 1e-12f) continue;
            const float inv = 1.f / det;
            const Vec3 t = origin - a;
            // u and v are the hit's shares along e1 and e2. With a (0,0,0), b (0,1,0), c (1,0,0)
            // and a ray from (0.25,0.25,-1) along (0,0,1), det is 1, u and v are 0.25 and d is 1.
            const float u = dot(t, p) * inv;
            if (u < 0 || u > 1) continue;
            const Vec3 q = cross(t, e1);
            const float v = dot(direction, q) * inv;
            if (v < 0 || u + v > 1) continue;
            const float d = dot(e2, q) * inv;
            // A negative distance lies behind the origin.
            if (d < 0) continue;
            // On equal distances the earlier triangle stays.
            if (!best || d < best->distance) best = RayHit{d, origin + direction * d, triangle};
        }
    return best;
}

}  // namespace engine
