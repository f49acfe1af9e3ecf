#pragma once
// Box volumes and rigid bodies. A box volume is used for touch (the pointer goes to the topmost
// touchable volume under it: engine/input/Picking.h) and as a trigger (an entry is reported once to
// both objects when two enabled volumes, at least one of them a trigger, begin to overlap). 2D
// volumes meet only 2D volumes, 3D only 3D. A volume is enabled and disabled at run time.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Part.h"

namespace engine {

class alignas(64) BoxVolume : public Part {
public:
    ENGINE_POOLED_ALLOCATION_IN(Volumes)
    static constexpr PartKind kKind = PartKind::Volume;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool enabled = true;
    bool isTrigger = false;
    bool is2D = false;
    bool touchable = true;

private:
    friend class TriggerSystem;
    // Where the trigger pass keeps what it worked out of this volume's world box (its own table,
    // so that the pass reads one line of the volume); none yet while it is past the table's end or
    // the record there belongs to another volume.
    std::uint32_t boxRecord_ = UINT32_MAX;
};

static_assert(sizeof(BoxVolume) == 64, "the trigger pass reads one line of every volume");

class RigidBody : public Part {
public:
    static constexpr PartKind kKind = PartKind::RigidBody;
    bool kinematic = true;
    bool is2D = false;
};

// The axis-aligned world box of an object's volume (its rotation about z is taken into account).
struct WorldBox {
    Vec3 min, max;
};
WorldBox worldBox(const GameObject& object, const BoxVolume& volume);
// Whether the world point (x, y) lies inside the object's volume, exactly, rotation included.
bool containsPoint(const GameObject& object, const BoxVolume& volume, float x, float y);
// The parts of a volume's world box that rotation and scale decide: the half extents of the box
// turned about z, and where its centre sits from the object's position (the trigger pass keeps
// them while its object only moves).
void frameParts(const GameObject& object, const BoxVolume& volume, Vec3& offset, Vec3& extent);

}  // namespace engine
