#pragma once
// The common pick-up, follow and release pattern of every draggable tool, written once.
//
// Pointer-down: offset = object position - pointer world point; for an accepted object the
//   tool's pick-up extras; then ActionDownEvent.
// Drag update: the object follows the pointer plus offset at the tool's fixed z (tools that do
//   not follow say so); for an accepted object still carrying the tool, its target test; then
//   ActionMoveEvent.
// Pointer-up: the cursor is made visible; an accepted object still carrying the tool is released
//   (by default: back to its resting place, own draw order, "Arrow" hidden, tweens resumed);
//   then ActionUpEvent.
// A tool that consumes its object calls consume(): it removes itself and the object's box
// volume, so no later drag update or pointer-up reaches it.
//
// A level's tool states only its particulars by overriding the hooks below; Notifications is
// EventNotifications or SlotNotifications (game/kit/Notifications.h).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "game/kit/Notifications.h"

namespace game {

// downArrow(pX, pY): hides "Arrow", stops its tweens, removes its DownArrowEffect and
// LeftArrowEffect, places it at (pX, pY, 0), attaches a fresh DownArrowEffect and shows it.
void downArrow(engine::World& world, float pX, float pY);

class DragPattern : public engine::Component {
public:
    engine::Vec3 offset{};
    engine::Vec3 position{};     // the resting place, taken when the tool starts
    int sortingOrder = 0;        // the resting draw order, taken when the tool starts
    // The objects the tool works on (the pests a spray reaches, the spots a packet seeds), kept
    // as handles: set by the scene (register the field) or by the level when it attaches the tool.
    std::vector<engine::ObjectRef> targets;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

    void downArrow(float pX, float pY) { game::downArrow(world(), pX, pY); }

protected:
    // Which objects get the extras, the target test and the release handling.
    virtual bool acceptsPickUp() const = 0;
    virtual bool acceptsTarget() const { return acceptsPickUp(); }
    virtual void pickUpExtras() {}
    virtual float fixedZ() const { return -2; }
    virtual bool follows() const { return true; }
    virtual bool recordsRestingPlace() const { return true; }
    // Called on every drag update after the object has moved.
    virtual void targetTest() {}
    virtual void release();
    virtual void raiseDown() = 0;
    virtual void raiseMove() = 0;
    virtual void raiseUp() = 0;

    // Building blocks for the particulars.
    static constexpr int kDefaultHeldOrder = 60;  // a held tool is drawn above everything it crosses
    // The pick-up most tools share: "Arrow" is placed beside `hint` and shown, the object is
    // drawn at `heldOrder`, the click plays and the object's own tweens (its pulse) pause.
    void holdUp(engine::Vec3 hint, int heldOrder = kDefaultHeldOrder);
    // Its counterpart for a release away from the target: back to the resting place and draw
    // order, "Arrow" cleared, the object's tweens resumed.
    void putBack();
    void consume();  // removes this tool and the object's box volume
    // The landing the container tools share, once the object is where it belongs: "in req" is
    // logged, the tool consumed, "Arrow" cleared, the object's pulse (its ScaleBtnEffect) removed
    // and the object made a child of `holder` (by name; without one it stays where it is).
    void takeInto(const char* holder);
    // A consumed object's place in what took it: `place` (local), drawn at `order`, settling to
    // its own size in 0.4 s (the new scale tween ends any pulse still running).
    void settleAt(engine::Vec3 place, int order);
    void backToRest();
    void restoreOrder();
    bool nameIs(const char* name) const;
    // The targets still there. One destroyed meanwhile is a warning line naming it and leaves the
    // list; a tool that destroys a target itself calls dropTarget first.
    std::vector<engine::GameObject*> liveTargets();
    void dropTarget(const engine::GameObject& target);
};

template <class Notifications>
class DragTool : public DragPattern, public Notifications {
protected:
    void raiseDown() override { raise(this->ActionDownEvent); }
    void raiseMove() override { raise(this->ActionMoveEvent); }
    void raiseUp() override { raise(this->ActionUpEvent); }
};

// The bare pattern: follows the pointer at z 0 and raises its three events; nothing else.
class Drag : public DragTool<EventNotifications> {
public:
    static constexpr const char* kTypeName = "Drag";

protected:
    bool acceptsPickUp() const override { return false; }
    float fixedZ() const override { return 0; }
    bool recordsRestingPlace() const override { return false; }
};

// Strict rectangle test: a point on a bound is outside.
struct Rect {
    float minX, maxX, minY, maxY;
    bool contains(engine::Vec3 p) const { return p.x > minX && p.x < maxX && p.y > minY && p.y < maxY; }
};

}  // namespace game

namespace game {

// Writes the notifications of the Drag on its own object to the log ("box: down", "box: moved
// 10 times", "box: up"), so that a person or a test can see them in the sandbox.
class DragEcho : public engine::Component {
public:
    static constexpr const char* kTypeName = "DragEcho";
    void start() override;

private:
    Drag* drag_ = nullptr;
    int moves_ = 0;
};

}  // namespace game
