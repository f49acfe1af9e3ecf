#pragma once
// Box volumes and rigid bodies. A box volume is used for touch (the pointer goes to the topmost
// touchable volume under it: engine/input/Picking.h) and as a trigger (an entry is reported once to
// both objects when two enabled volumes, at least one of them a trigger, begin to overlap). 2D
// volumes meet only 2D volumes, 3D only 3D. A volume is enabled and disabled at run time.
#include <cstdint>
#include <memory>

#include "engine/core/FrameStage.h"
#include "engine/core/Math.h"
#include "engine/core/Part.h"

namespace engine {

class World;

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

// Reports trigger entries. Entries found during the pass are delivered after it, so a handler that
// disables a volume or destroys an object cannot corrupt the pass. They come in scene order: by
// the trigger (of two triggers, the one earlier in the scene), then by the other volume, and each
// side hears of it, the one earlier in the scene first.
//
// The pass does nothing while no enabled trigger volume exists. Otherwise its cost grows with the
// number of volumes and of overlaps, not with their product: a volume's world box is worked out
// again only when its object moved (or the volume changed), and the triggers are put in a grid
// of cells about the size of a volume, so each volume meets only the triggers in its own cells.
class TriggerSystem : public FrameStage {
public:
    explicit TriggerSystem(World& world);
    ~TriggerSystem() override;
    void run(float dt) override;

private:
    struct Impl;
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
