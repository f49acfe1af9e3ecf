#pragma once
// The three tools of the garden bed, on the kit's drag pattern: the shovel (SponDiging on "spon"),
// the seed packet (PacketDrag on "packet") and the watering tank (WaterDrag on "waterTank").
// Picked up, a tool is drawn at order 100 above the bed, the click plays, "Arrow1" goes and
// "Arrow" bobs over the current spot; the tool follows the finger at z 0 with no bounds. It never
// finishes a spot itself: its zone (Scene5Zones.h) takes it from the finger on contact by
// removing it, so none of its handlers run again and the tool keeps order 100. Released before
// that, it goes back to its resting place and own draw order, and "Arrow1" shows again. The packet
// and the tank pause their tweens while held; the shovel does not.
#include <string>

#include "engine/core/Math.h"
#include "game/kit/DragTool.h"

namespace game {

// "Mud" and 3 -> "Mud3": the bed's ten spots and everything of theirs are numbered from 1.
inline std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

class Scene5Tool : public DragTool<EventNotifications> {
public:
    struct Particulars;

protected:
    explicit Scene5Tool(const Particulars& particulars) : particulars_(particulars) {}
    bool acceptsPickUp() const override;
    void pickUpExtras() override;
    float fixedZ() const override { return 0; }
    void release() override;

private:
    const Particulars& particulars_;
};

class SponDiging : public Scene5Tool {
public:
    static constexpr const char* kTypeName = "SponDiging";
    SponDiging();
};

class PacketDrag : public Scene5Tool {
public:
    static constexpr const char* kTypeName = "PacketDrag";
    PacketDrag();
    // The resting place and draw order under the names this tool gives them.
    engine::Vec3& pos = position;
    int& sortOrder = sortingOrder;
};

class WaterDrag : public Scene5Tool {
public:
    static constexpr const char* kTypeName = "WaterDrag";
    WaterDrag();
    engine::Vec3& pos = position;
    int& sortOrder = sortingOrder;
};

}  // namespace game
