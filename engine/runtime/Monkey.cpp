#include "engine/runtime/Monkey.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/physics/Volumes.h"

namespace engine {

void Monkey::down(Vec3 s) {
    input_.pointerDown(s.x, s.y);
    ++events_;
}

void Monkey::move(Vec3 s) {
    input_.pointerMove(s.x, s.y);
    ++events_;
}

void Monkey::up(Vec3 s) {
    input_.pointerUp(s.x, s.y);
    ++events_;
}

void Monkey::letGo() {
    if (!held_) return;
    up(at_);
    held_ = false;
}

Vec3 Monkey::target() {
    const CameraView view = mainCamera(world_);
    if (random_.value() < 0.7f) {
        std::vector<GameObject*> touchable;
        for (GameObject* o : world_.objects()) {
            if (!o->activeInHierarchy()) continue;
            const auto* v = o->get<BoxVolume>();
            if ((v && v->enabled && v->touchable) || o->get<Button>() || o->get<UiButton>()) touchable.push_back(o);
        }
        if (!touchable.empty()) {
            GameObject* o = touchable[static_cast<std::size_t>(random_.range(0, static_cast<int>(touchable.size())))];
            Vec3 p = o->position();
            if (const auto* v = o->get<BoxVolume>()) p = p + v->center;
            // Near its middle, not always on it.
            p.x += random_.range(-0.4f, 0.4f);
            p.y += random_.range(-0.4f, 0.4f);
            const Vec3 s = view.worldToScreen({p.x, p.y, 0});
            return {s.x, s.y, 0};
        }
    }
    // Anywhere in the view, or a little outside it (a finger at the very edge of the glass).
    return {random_.range(-0.1f, 1.1f) * view.screen.width, random_.range(-0.1f, 1.1f) * view.screen.height, 0};
}

double Monkey::beforeFrame() {
    const float roll = random_.value();
    if (held_) {
        if (framesLeft_-- > 0) {
            const float k = 1.f / static_cast<float>(framesLeft_ + 1);
            at_ = lerp(at_, to_, k);
            if (random_.value() < 0.8f) move(at_);
            if (random_.value() < 0.01f) down(at_);  // pressed again while held
        } else {
            up(at_);
            held_ = false;
        }
    } else if (roll < 0.25f) {
        at_ = target();
        down(at_);
        held_ = true;
        // A tap, a short press or a drag to another place.
        framesLeft_ = random_.value() < 0.4f ? 0 : random_.range(1, 45);
        to_ = random_.value() < 0.5f ? at_ : target();
    } else if (roll < 0.255f) {
        input_.backKey();  // seldom: on the menu it quits the game, and the run is over
        ++events_;
    } else if (roll < 0.275f) {
        const Vec3 s = target();  // a quick tap somewhere
        down(s);
        up(s);
    } else if (roll < 0.285f) {
        const Vec3 s = target();  // a pointer lifted or moved that never came down
        if (random_.value() < 0.5f) up(s);
        else move(s);
    }
    const float frame = random_.value();
    if (frame < 0.8f) return 1.0 / 60.0;
    if (frame < 0.95f) return random_.range(1e-4f, 0.1f);
    return 0.1;
}

}  // namespace engine
