#pragma once
// The trigger zones that finish a spot, one on each tool of the garden bed and moving with it:
// SponCollider on "SponCollider" (under the shovel), PacketColliders on "PacketCollider" (under
// the packet) and WaterColliders on "WaterCollider" (under the tank). When a spot tagged "Mud"
// enters the zone, the spot is disarmed and untagged, the tool is taken from the child's finger
// where it is (its drag component removed, its touch volume disabled), the zone does its own part
// (the shovel punches into the earth and the heap shows; the packet jumps beside the spot and the
// seed shows; the tank jumps beside the spot at full size and the plant starts to grow) and hands
// on to Scene5. The hint arrows go.
#include "engine/core/Component.h"

namespace game {

class Scene5Zone : public engine::Component {
public:
    struct Particulars;
    void triggerEnter(engine::GameObject& other) override;

protected:
    explicit Scene5Zone(const Particulars& particulars) : particulars_(particulars) {}

private:
    const Particulars& particulars_;
};

class SponCollider : public Scene5Zone {
public:
    static constexpr const char* kTypeName = "SponCollider";
    SponCollider();
};

class PacketColliders : public Scene5Zone {
public:
    static constexpr const char* kTypeName = "PacketColliders";
    PacketColliders();
};

class WaterColliders : public Scene5Zone {
public:
    static constexpr const char* kTypeName = "WaterColliders";
    WaterColliders();
};

}  // namespace game
