#include "engine/media/Camera.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

namespace {
struct ScreenState {
    Screen screen;
};
}  // namespace

void setScreen(World& world, Screen screen) {
    if (auto* s = world.service<ScreenState>()) s->screen = screen;
    else world.own(std::make_unique<ScreenState>()).screen = screen;
}

Screen screenOf(const World& world) {
    if (const auto* s = world.service<ScreenState>()) return s->screen;
    return Screen{};
}

// With a 1280 x 720 screen and orthoSize 5, pixel (1280, 360) gives 0.5 * 2 * 8.89: 8.89 units
// right of the camera and level with it.
Vec3 CameraView::screenToWorld(Vec3 p) const {
    const float wx = position.x + (p.x / screen.width - 0.5f) * 2.f * halfWidth();
    const float wy = position.y + (p.y / screen.height - 0.5f) * 2.f * orthoSize;
    return {wx, wy, position.z + p.z};
}

Vec3 CameraView::worldToScreen(Vec3 w) const {
    const float sx = ((w.x - position.x) / (2.f * halfWidth()) + 0.5f) * screen.width;
    const float sy = ((w.y - position.y) / (2.f * orthoSize) + 0.5f) * screen.height;
    return {sx, sy, w.z - position.z};
}

const Camera* mainCameraPart(const World& world) {
    // A scene has a camera or two, and the list of parts holds them in the order they were added:
    // the first in scene order is the one made first.
    const Camera* best = nullptr;
    for (const Part* p : world.partsOf(PartKind::Camera)) {
        const GameObject& o = p->object();
        if (p->removed() || o.destroyed() || !o.activeInHierarchy()) continue;
        if (!best || o.sceneOrder() < best->object().sceneOrder()) best = static_cast<const Camera*>(p);
    }
    return best;
}

CameraView mainCamera(const World& world) {
    CameraView view;
    view.screen = screenOf(world);
    if (const Camera* cam = mainCameraPart(world)) {
        view.position = cam->object().position();
        view.orthoSize = cam->orthoSize;
    }
    return view;
}

}  // namespace engine
