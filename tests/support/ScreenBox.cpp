/*
 * Measures sprites and the camera's view as upright boxes in world units. extentAt gathers an
 * object's whole tree and grows one box around its sprites; with no sprites the box stays empty().
 */
#include "tests/support/ScreenBox.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"

namespace testing_support {

namespace {

void subtree(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) subtree(*o.child(i), out);
}

}  // namespace

void ScreenBox::add(const ScreenBox& b) {
    // A fresh box has its limits inverted, so the first box added replaces them all.
    minX = std::min(minX, b.minX);
    maxX = std::max(maxX, b.maxX);
    minY = std::min(minY, b.minY);
    maxY = std::max(maxY, b.maxY);
}

std::string ScreenBox::str() const {
    std::ostringstream s;
    s << "x " << minX << " to " << maxX << ", y " << minY << " to " << maxY;
    return s.str();
}

ScreenBox cameraView(engine::World& world) {
    const engine::CameraView v = engine::mainCamera(world);
    return {v.position.x - v.halfWidth(), v.position.x + v.halfWidth(), v.position.y - v.orthoSize,
            v.position.y + v.orthoSize};
}

ScreenBox extentAt(engine::GameObject& object, engine::Vec3 at) {
    std::vector<engine::GameObject*> all;
    subtree(object, all);
    ScreenBox box;
    for (engine::GameObject* o : all) {
        const auto* s = o->get<engine::Sprite>();
        if (!s) continue;
        const engine::Vec3 scale = o->lossyScale();
        // Mirrored sprites have a negative scale, which would turn the box inside out.
        const float w = std::abs(s->size.x * scale.x), h = std::abs(s->size.y * scale.y);
        const float a = o->worldAngleZ() * 3.14159265f / 180.f;
        // Upright bounds of the turned sprite: 4 x 2 at 90 degrees gives hx 1 and hy 2.
        const float hx = (w * std::abs(std::cos(a)) + h * std::abs(std::sin(a))) / 2;
        const float hy = (w * std::abs(std::sin(a)) + h * std::abs(std::cos(a))) / 2;
        // Keeps each sprite's present offset from the root, so nothing has to be moved.
        const engine::Vec3 c = at + (o->position() - object.position());
        box.add({c.x - hx, c.x + hx, c.y - hy, c.y + hy});
    }
    return box;
}

}  // namespace testing_support
