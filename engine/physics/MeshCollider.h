#pragma once
// A mesh collider: a collision shape made of a mesh's triangles, placed with its object. It is hit
// by rays (and so by the pointer, when it is touchable) only on the faces turned towards the ray,
// as the mesh is drawn (see Mesh.h): a mesh turned inside out is hit from the inside. It takes
// part in touch and ray queries, not in trigger overlaps, which are the box volumes' job.
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Part.h"
#include "engine/media/Mesh.h"

namespace engine {

class GameObject;

class MeshCollider : public Part {
public:
    static constexpr PartKind kKind = PartKind::MeshCollider;
    std::shared_ptr<const Mesh> sharedMesh;
    bool enabled = true;
    bool touchable = true;
};

struct RayHit {
    float distance = 0;  // along the ray, in units of its direction's length
    Vec3 point{};
    std::size_t triangle = 0;  // counted through the sub-meshes in order
};

// The nearest front face of the collider's mesh, placed with its object, that the ray from
// `origin` along `direction` meets; nothing for a disabled collider or one without a mesh.
std::optional<RayHit> raycast(const GameObject& object, const MeshCollider& collider, Vec3 origin, Vec3 direction);

}  // namespace engine
