/*
 * Turns queued pointer and back-key events into calls on the pressed object's components and steps
 * on its buttons, through run(). A down picks the object into pressed_, which later drags and the
 * up read until it is cleared. Game code called on the way may destroy or disable that object, so
 * the deliver methods check it again between calls.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

#include "engine/input/Picking.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/physics/Volumes.h"

namespace engine {

Input& Input::of(World& world) { return world.require<Input>(); }

void Input::place(const Event& e) {
    pointer_ = {e.x, e.y, 0};
    pointerWorld_ = mainCamera(world_).screenToWorld(pointer_);
}

void Input::run(float) {
    backReleased_ = false;
    backTaken_ = false;
    pointerReleased_ = false;
    // Taking the queue first leaves events that callbacks add meanwhile for the next frame.
    auto events = std::move(queue_);
    queue_.clear();
    bool downNow = false;
    bool upNow = false;
    bool moved = false;  // the held pointer's last event moved it
    for (const Event& e : events) {
        if (e.kind == Event::Back) {
            backReleased_ = true;
            if (watcher_) watcher_->back();
            continue;
        }
        if (!held_ && e.kind != Event::Down) {
            if (e.kind == Event::Move) place(e);
            continue;
        }
        place(e);
        if (e.kind == Event::Down) {
            if (held_) {  // pressed again while held: only a move
                moved = true;
                continue;
            }
            held_ = true;
            moved = false;
            // Null when nothing is under the pointer; held_ stays true, so moving onto an object
            // later does not press it.
            pressed_ = pick(world_, pointerWorld_.x, pointerWorld_.y);
            downNow = true;
            if (watcher_) watcher_->down(pointerWorld_);
            deliverDown();
        } else if (e.kind == Event::Up) {
            held_ = false;
            moved = false;
            upNow = true;
            pointerReleased_ = true;
            if (watcher_) watcher_->up(pointerWorld_);
            deliverUp();
            pressed_ = nullptr;
        } else {
            moved = true;
        }
    }
    // Once a frame: the camera may have moved since the last event.
    pointerWorld_ = mainCamera(world_).screenToWorld(pointer_);
    if (moved && held_ && watcher_) watcher_->move(pointerWorld_);
    // No drag in the frame of a down or an up: a press in frame 1 drags from frame 2 at the
    // earliest.
    if (pressed_ && !downNow && !upNow) deliverDrag();
}

bool Input::stillTouchable() const {
    return pressed_ && touchable(*pressed_);
}

namespace {
template <class F>
void eachComponent(GameObject& o, F f) {
    const auto& cs = o.components();
    // The count is fixed first and the loop goes by index, so a callback may attach components;
    // they are not called in this pass.
    const std::size_t n = cs.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = cs[i].get();
        if (!c->removed() && c->started() && c->enabled() && !o.destroyed()) f(*c);
    }
}
}  // namespace

void Input::sendButtonStep(GameObject& button, ObjectRef target, const char* kind, const std::string& step) {
    GameObject* receiver = &button;
    if (!target.empty()) {
        receiver = world_.resolve(target, std::string(kind) + " \"" + button.name() + "\" (step \"" + step + "\")");
        if (!receiver) return;
    }
    (void)world_.sendStep(*receiver, step);  // an unknown step is its own fault line
}

void Input::deliverDown() {
    if (!pressed_) return;
    GameObject& o = *pressed_;
    if (auto* b = o.get<Button>(); b && b->enabled && !b->pressStep.empty())
        sendButtonStep(o, b->target, "button", b->pressStep);
    // The press step may have destroyed the object or disabled its volume; destruction clears
    // pressed_, which this check reads.
    if (!stillTouchable()) return;
    eachComponent(o, [](Component& c) { c.pointerDown(); });
}

void Input::deliverDrag() {
    if (!stillTouchable()) {
        // Drops the press for good: enabling the volume again does not resume the drag.
        pressed_ = nullptr;
        return;
    }
    eachComponent(*pressed_, [](Component& c) { c.pointerDrag(); });
}

void Input::deliverUp() {
    if (!stillTouchable()) return;
    GameObject& o = *pressed_;
    eachComponent(o, [](Component& c) { c.pointerUp(); });
    // Only destruction stops the steps below; a volume that pointerUp() disabled does not.
    if (o.destroyed()) return;
    if (auto* b = o.get<Button>(); b && b->enabled && !b->releaseStep.empty())
        sendButtonStep(o, b->target, "button", b->releaseStep);
    if (auto* u = o.get<UiButton>(); u && u->interactable && !u->clickStep.empty()) {
        // The up event has already updated pointerWorld_, so this tests the release point; without
        // a box volume there is no click.
        if (auto* v = o.get<BoxVolume>(); v && containsPoint(o, *v, pointerWorld_.x, pointerWorld_.y))
            sendButtonStep(o, u->target, "UI button", u->clickStep);
    }
}

void Input::objectDestroyed(GameObject& object) {
    // Destroyed objects are freed at the end of the frame, so a kept pointer would dangle.
    if (pressed_ == &object) pressed_ = nullptr;
}

}  // namespace engine
