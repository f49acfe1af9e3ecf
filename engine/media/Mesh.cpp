/*
 * Builds and checks triangle meshes, places them in the world and gives an object its own copy to
 * edit. Winding and normals are stored separately, so a generator that changes one must change the
 * other to match.
 */
#include "engine/media/Mesh.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Stops at the first fault found; a mesh with nothing in it passes.
std::string Mesh::fault() const {
    if (normals.size() != vertices.size())
        return std::to_string(vertices.size()) + " vertices but " + std::to_string(normals.size()) + " normals";
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(vertices.size()) + " vertices but " + std::to_string(uv.size()) +
               " texture coordinates";
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        const auto& list = subMeshes[s];
        if (list.size() % 3 != 0)
            return "sub-mesh " + std::to_string(s) + " has " + std::to_string(list.size()) +
                   " indices, not a whole number of triangles";
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] >= vertices.size())
                return "sub-mesh " + std::to_string(s) + " index " + std::to_string(i) + " is " +
                       std::to_string(list[i]) + ", past the last of " + std::to_string(vertices.size()) +
                       " vertices";
    }
    return {};
}

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& list : subMeshes) n += list.size() / 3;
    return n;
}

// Each ring has segments + 1 vertices: the first and last share a place but need u = 0 and u = 1,
// or the texture would run backwards across the seam. The minimum of 3 segments and 2 rings gives
// 12 vertices and 6 triangles, as a band at a pole adds one triangle per segment.
Mesh makeSphere(float radius, int segments, int rings) {
    Mesh m;
    if (segments < kMinSphereSegments) segments = kMinSphereSegments;
    if (rings < kMinSphereRings) rings = kMinSphereRings;
    constexpr float pi = kPi;
    for (int i = 0; i <= rings; ++i) {
        const float lat = -pi / 2 + pi * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            // The seam (u = 0 and 1) runs down the far side; u = 0.5 faces the camera.
            const float lon = -1.5f * pi + 2 * pi * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            m.vertices.push_back(n * radius);
            m.normals.push_back(n);
            m.uv.push_back({static_cast<float>(j) / static_cast<float>(segments),
                            static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    // The stride must match the vertex loop above, seam column included.
    auto at = [segments](int i, int j) { return static_cast<std::uint32_t>(i * (segments + 1) + j); };
    std::vector<std::uint32_t> list;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // Bottom-left, top-left, top-right and bottom-right as the camera sees the near side.
            const auto bl = at(i, j), tl = at(i + 1, j), tr = at(i + 1, j + 1), br = at(i, j + 1);
            if (i != rings - 1) list.insert(list.end(), {bl, tl, tr});  // at the north pole tl == tr
            if (i != 0) list.insert(list.end(), {bl, tr, br});          // at the south pole bl == br
        }
    m.subMeshes.push_back(std::move(list));
    return m;
}

Mesh makeQuad(float width, float height) {
    Mesh m;
    const float w = width / 2, h = height / 2;
    m.vertices = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
    m.normals.assign(4, Vec3{0, 0, -1});
    m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Both triangles run clockwise for the camera, so their cross products point along -z like the
    // normals.
    m.subMeshes.push_back({0, 1, 2, 0, 2, 3});
    return m;
}

// mirrored reads the member scale, which must stay declared before it because members initialise
// in declaration order.
MeshPlacement::MeshPlacement(const GameObject& object)
    : position(object.position()), rotation(object.worldRotation()), scale(object.lossyScale()),
      mirrored(scale.x * scale.y * scale.z < 0) {}

// Scale (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0) before rotation, keeping it perpendicular to
// the stretched surface. A zero scale drops its axis; if nothing is left, the zero vector comes
// back undivided.
Vec3 MeshPlacement::normal(Vec3 local) const {
    auto inverse = [](float s) { return s != 0 ? 1.f / s : 0.f; };
    const Vec3 n = rotation * Vec3{local.x * inverse(scale.x), local.y * inverse(scale.y), local.z * inverse(scale.z)};
    const float len = n.length();
    return len > 0 ? n / len : n;
}

Mesh* MeshFilter::mesh() { return meshInstance().get(); }

std::shared_ptr<Mesh> MeshFilter::meshInstance() {
    ++revision_;
    if (!own_ && sharedMesh) {
        own_ = std::make_shared<Mesh>(*sharedMesh);
        // Both pointers now share one object, so edits through own_ show in sharedMesh while other
        // filters keep the old mesh.
        sharedMesh = own_;
    }
    return own_;
}

}  // namespace engine
