#pragma once
// The trigger pass: entries of box volume pairs that begin to overlap (engine/physics/Volumes.h),
// at least one of them a trigger, told to both objects' components.
#include <memory>

#include "engine/core/FrameStage.h"

namespace engine {

class World;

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
