/*
 * Flips a mesh by negating its normals and reversing its triangles, working on the object's own
 * instance.
 */
#include "game/decor/ReverseNormals.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/media/Mesh.h"
#include "engine/physics/MeshCollider.h"

namespace game {

void turnInsideOut(engine::Mesh& mesh) {
    for (auto& n : mesh.normals) n = n * -1.f;
    // Triangle (0, 1, 2) becomes (1, 0, 2), which reverses its winding; one or two leftover
    // indices at the end stay untouched.
    for (auto& list : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) std::swap(list[i], list[i + 1]);
}

void ReverseNormals::start() {
    auto* filter = object().get<engine::MeshFilter>();
    if (!filter) return;
    auto mesh = filter->meshInstance();
    if (!mesh) return;
    turnInsideOut(*mesh);
    if (auto* collider = object().get<engine::MeshCollider>()) collider->sharedMesh = mesh;
}

}  // namespace game
