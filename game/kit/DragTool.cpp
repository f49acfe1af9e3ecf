/*
 * Carries a press, drag and release through one fixed sequence, with virtual hooks for what
 * differs between tools. start() records the resting place and draw order, pointerDown() the grip
 * offset, and the later steps rely on both. The event is raised last in each pointer step, so
 * listeners see the object after the tool has dealt with it. DragEcho is such a listener, attached
 * to a Drag on the same object.
 */
#include "game/kit/DragTool.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Volumes.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"

namespace game {

void downArrow(engine::World& world, float pX, float pY) {
    engine::GameObject* arrow = named(world, "Arrow");
    if (!arrow) return;
    setTint(*arrow, kHidden);
    // Removing the effects does not end their looping tween, which would go on moving the arrow
    // from its old place.
    engine::stopTweens(*arrow);
    arrow->removeComponent<DownArrowEffect>();
    arrow->removeComponent<LeftArrowEffect>();
    arrow->setPosition({pX, pY, 0});
    arrow->addComponent<DownArrowEffect>();
    setTint(*arrow, kShown);
}

bool DragPattern::nameIs(const char* name) const { return object().name() == name; }

void DragPattern::start() {
    // A tool that opts out keeps the default position and order, so it must not rely on
    // backToRest() or restoreOrder().
    if (!recordsRestingPlace()) return;
    position = object().position();
    sortingOrder = orderOf(object());
}

void DragPattern::pointerDown() {
    // Keeps the grip point: an object at x 2 pressed at x 1.5 gets offset 0.5, so a pointer at x 3
    // puts it at 3.5 instead of jumping to its centre.
    offset = object().position() - engine::Input::of(world()).pointerWorld();
    if (acceptsPickUp()) pickUpExtras();
    raiseDown();
}

void DragPattern::pointerDrag() {
    if (follows()) {
        const engine::Vec3 p = engine::Input::of(world()).pointerWorld() + offset;
        object().setPosition({p.x, p.y, fixedZ()});
    }
    // The removed() check keeps a tool that has consumed itself from testing its target again.
    if (acceptsTarget() && !removed()) targetTest();
    raiseMove();
}

void DragPattern::pointerUp() {
    world().app().setCursorVisible(true);
    if (acceptsTarget() && !removed()) release();
    raiseUp();
}

void DragPattern::release() {
    backToRest();
    restoreOrder();
    setTint(world(), "Arrow", kHidden);
    engine::resumeTweens(object());
}

void DragPattern::holdUp(engine::Vec3 hint, int heldOrder) {
    downArrow(hint.x, hint.y);
    // Leaves sortingOrder untouched, so restoreOrder() can still bring back the resting order.
    setOrder(object(), heldOrder);
    setTint(world(), "Arrow", kShown);
    engine::playSound(world(), "click");
    engine::pauseTweens(object());
}

void DragPattern::putBack() {
    backToRest();
    setTint(world(), "Arrow", kClear);
    restoreOrder();
    engine::resumeTweens(object());
}

void DragPattern::consume() {
    object().remove<engine::BoxVolume>();
    // Comes last because the component needs object() to remove the volume first.
    object().removeComponent(*this);
}

void DragPattern::takeInto(const char* holder) {
    engine::GameObject& o = object();
    world().log().info("in req");
    consume();
    setTint(world(), "Arrow", kClear);
    o.removeComponent<ScaleBtnEffect>();
    if (engine::GameObject* h = named(world(), holder)) o.setParent(h);
}

void DragPattern::settleAt(engine::Vec3 place, int order) {
    constexpr float kSettleSeconds = 0.4f;
    // Relative to the current parent, so the object should already be under its holder when this
    // is called.
    object().setLocalPosition(place);
    engine::tween(object(), engine::TweenRequest::scaleTo(1, 1).time(kSettleSeconds));
    setOrder(object(), order);
}

void DragPattern::backToRest() { object().setPosition(position); }

std::vector<engine::GameObject*> DragPattern::liveTargets() {
    std::vector<engine::GameObject*> live;
    const std::string user = typeName() + " on \"" + object().name() + "\" (targets)";
    for (auto it = targets.begin(); it != targets.end();) {
        if (engine::GameObject* t = world().resolve(*it, user)) {
            live.push_back(t);
            ++it;
        } else {
            // erase() returns the next element, so only the other branch advances. Erasing the
            // dead handle also means its loss is reported once, not on every call.
            it = targets.erase(it);
        }
    }
    return live;
}

void DragPattern::dropTarget(const engine::GameObject& target) {
    // Removes every handle equal to the target's. Callers may do this while walking the result of
    // liveTargets(), which is a separate list.
    std::erase(targets, target.ref());
}

void DragPattern::restoreOrder() { setOrder(object(), sortingOrder); }

}  // namespace game

namespace game {

void DragEcho::start() {
    drag_ = object().getComponent<Drag>();
    if (!drag_) {
        world().fault("DragEcho on \"" + object().name() + "\" finds no Drag");
        return;
    }
    // The handlers are the echo's: they stop when it is removed, while the Drag goes on.
    drag_->ActionDownEvent.add(*this, [this] {
        // Reset at each press, so the count logged at release covers one drag only.
        moves_ = 0;
        world().log().info(object().name() + ": down");
    });
    // Counts drag updates, including those in which the pointer stayed still.
    drag_->ActionMoveEvent.add(*this, [this] { ++moves_; });
    drag_->ActionUpEvent.add(*this, [this] {
        world().log().info(object().name() + ": moved " + std::to_string(moves_) + " times");
        world().log().info(object().name() + ": up");
    });
}

}  // namespace game
