#pragma once
// The repair tool of the mower level, on top of the common drag pattern. It knows the seven items
// by name ("part", "welder", "shower", "Towel", "tire", "Wrench", "Oil"); for each it points the
// hint arrow at the item's target when it is picked up and watches the held item on every drag
// update:
//  - the part, the welder, the tire, the wrench and the oil can are done as soon as they lie
//    inside their target rectangle, and are fixed in their place on the mower;
//  - the shower washes while it is inside its rectangle (the dirt fades, the soap bubbles grow) and
//    the towel wipes the bubbles away; each is done on the first update there with nothing left.
// The washing and wiping progress lives in the alpha of "mud" and "buble", so it survives a
// release. A finished item loses this tool and its touch volume and calls its step on "Scene2".
#include "game/kit/DragTool.h"

namespace game {

class Scene2Drag : public DragTool<SlotNotifications> {
public:
    static constexpr const char* kTypeName = "Scene2Drag";
    struct Item;  // one of the seven repair items, with its target and what it does there

protected:
    bool acceptsPickUp() const override { return item() != nullptr; }
    void pickUpExtras() override;
    void targetTest() override;
    void release() override;

private:
    const Item* item() const;
    void wash(const Item& item);
    void wipe(const Item& item);
    void finish(const Item& item);
};

}  // namespace game
