#pragma once
// Turns its object's mesh inside out, once, when it starts: every normal negated and every
// triangle of every sub-mesh turned round (its first two indices swapped), in the object's own
// copy of the mesh; a mesh collider on the object gets that mesh too. The mesh is then seen, and
// hit, from the inside: a sphere shows its inside and hides its outside. An object without a mesh
// is left as it is.
#include "engine/core/Component.h"

namespace engine {
struct Mesh;
}

namespace game {

class ReverseNormals : public engine::Component {
public:
    static constexpr const char* kTypeName = "ReverseNormals";
    void start() override;
};

// What ReverseNormals does to a mesh.
void turnInsideOut(engine::Mesh& mesh);

}  // namespace game
