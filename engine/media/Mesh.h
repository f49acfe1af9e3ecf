#pragma once
// Meshes: vertices with normals (and texture coordinates, if any) and one or more sub-meshes,
// each a list of triangles given by three vertex indices.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to. Seen by the
// camera, which looks along +z, the faces turned towards it run clockwise on the screen; only
// those are drawn (back faces are culled) and only those are hit by rays (MeshCollider).
//
// A mesh filter is the part that gives an object its mesh, together with how it is drawn (tint,
// draw order, material). Several objects may share one mesh; mesh() gives the object a copy of its
// own the first time it is asked for, so what is changed there changes only this object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Part.h"
#include "engine/media/Material.h"

namespace engine {

class GameObject;

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // one per vertex
    std::vector<Vec2> uv;       // none, or one per vertex
    std::vector<std::vector<std::uint32_t>> subMeshes;

    // Empty when the mesh is whole; otherwise what is wrong with it, in one line.
    std::string fault() const;
    std::size_t triangleCount() const;
};

// A sphere of the radius around the origin, in `segments` slices round its vertical (y) axis and
// `rings` bands from pole to pole: outward normals, faces turned outwards, texture coordinates
// wrapped round it (u along the equator, 0.5 on the side facing the camera and the seam on the far
// side; v from the south pole up).
Mesh makeSphere(float radius, int segments, int rings);
// A flat quad of the size in the z = 0 plane, facing the camera (normals along -z), texture
// coordinates (0, 0) at the bottom left to (1, 1) at the top right.
Mesh makeQuad(float width, float height);

// Limits of the generated shapes that a scene may ask for.
inline constexpr int kMinSphereSegments = 3, kMaxSphereSegments = 256;
inline constexpr int kMinSphereRings = 2, kMaxSphereRings = 256;

// Where a mesh placed with its object lies in the world: its points and normals, and whether the
// placement mirrors it (an odd number of negative scales), which turns its faces round.
struct MeshPlacement {
    explicit MeshPlacement(const GameObject& object);
    Vec3 point(Vec3 local) const { return position + rotation * scaled(scale, local); }
    // Unit length (a normal goes through the inverse of the scale).
    Vec3 normal(Vec3 local) const;
    Vec3 position;
    Mat3 rotation;
    Vec3 scale;
    bool mirrored;
};

class MeshFilter : public Part {
public:
    static constexpr PartKind kKind = PartKind::Mesh;
    std::shared_ptr<const Mesh> sharedMesh;
    Color tint{1, 1, 1, 1};
    int order = 0;
    std::shared_ptr<Material> material;  // its art is the texture, its colour multiplies the tint

    // This object's own mesh: a copy of the shared one made on first use, which then becomes the
    // shared mesh of this filter. Null when the filter has no mesh. Each call counts as a change
    // of the mesh (revision()), since the caller may change it through what it gets.
    Mesh* mesh();
    std::shared_ptr<Mesh> meshInstance();
    std::uint64_t revision() const { return revision_; }

private:
    std::shared_ptr<Mesh> own_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
