#include "engine/input/Input.h"

#include "engine/core/World.h"

#include "engine/input/Picking.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/physics/Volumes.h"

namespace engine {

Input& Input::of(World& world) { return world.require<Input>(); }

Vec3 pointerWorldPoint(World& world) {
    Vec3 screen = Input::of(world).pointerScreen();
    screen.z = 0;
    return mainCamera(world).screenToWorld(screen);
}

void Input::run(float) {
    backReleased_ = false;
    backTaken_ = false;
    pointerReleased_ = false;
    auto events = std::move(queue_);
    queue_.clear();
    bool downNow = false;
    bool upNow = false;
    for (const Event& e : events) {
        if (e.kind == Event::Back) {
            backReleased_ = true;
            continue;
        }
        if (finger_ >= 0 && e.finger != finger_) continue;  // a second finger is ignored
        if (finger_ < 0 && e.kind != Event::Down) {
            if (e.kind == Event::Move) pointer_ = {e.x, e.y, 0};
            continue;
        }
        pointer_ = {e.x, e.y, 0};
        if (e.kind == Event::Down) {
            if (finger_ >= 0) continue;
            finger_ = e.finger;
            const Vec3 w = pointerWorldPoint(world_);
            pressed_ = pick(world_, w.x, w.y);
            downNow = true;
            deliverDown();
        } else if (e.kind == Event::Up) {
            finger_ = -1;
            upNow = true;
            pointerReleased_ = true;
            deliverUp();
            pressed_ = nullptr;
        }
    }
    if (pressed_ && !downNow && !upNow) deliverDrag();
}

bool Input::stillTouchable() const {
    return pressed_ && touchable(*pressed_);
}

namespace {
template <class F>
void eachComponent(GameObject& o, F f) {
    const auto& cs = o.components();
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
    if (!stillTouchable()) return;
    eachComponent(o, [](Component& c) { c.pointerDown(); });
}

void Input::deliverDrag() {
    if (!stillTouchable()) {
        pressed_ = nullptr;
        return;
    }
    eachComponent(*pressed_, [](Component& c) { c.pointerDrag(); });
}

void Input::deliverUp() {
    if (!stillTouchable()) return;
    GameObject& o = *pressed_;
    eachComponent(o, [](Component& c) { c.pointerUp(); });
    if (o.destroyed()) return;
    if (auto* b = o.get<Button>(); b && b->enabled && !b->releaseStep.empty())
        sendButtonStep(o, b->target, "button", b->releaseStep);
    if (auto* u = o.get<UiButton>(); u && u->interactable && !u->clickStep.empty()) {
        const Vec3 w = pointerWorldPoint(world_);
        if (auto* v = o.get<BoxVolume>(); v && containsPoint(o, *v, w.x, w.y))
            sendButtonStep(o, u->target, "UI button", u->clickStep);
    }
}

void Input::objectDestroyed(GameObject& object) {
    if (pressed_ == &object) pressed_ = nullptr;
}

}  // namespace engine
