/*
 * Keeps one screen size per world and converts points between its pixels and world units.
 * mainCamera returns a snapshot, so a view held across a camera move or setScreen call is stale.
 */
#include "engine/media/Camera.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

namespace {
struct ScreenState {
    Screen screen;
};
ScreenState& screenState(World& world) {
    if (auto* s = world.service<ScreenState>()) return *s;
    return world.own(std::make_unique<ScreenState>());
}
}  // namespace

void setScreen(World& world, Screen screen) { screenState(world).screen = screen; }
Screen screenOf(World& world) { return screenState(world).screen; }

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

CameraView mainCamera(World& world) {
    CameraView view;
    // Set before the search, so the real screen size holds even when no camera is found.
    view.screen = screenOf(world);
    for (GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* cam = o->get<Camera>()) {
            view.position = o->position();
            view.orthoSize = cam->orthoSize;
            break;
        }
    }
    return view;
}

}  // namespace engine
