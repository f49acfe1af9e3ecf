#pragma once
// The main camera: orthographic, looking along +z from its object's position, `orthoSize` world
// units from the centre to the top of the screen. Screen points are pixels with the origin at the
// bottom left; the conversion is exact in both directions.
#include "engine/core/Math.h"
#include "engine/core/Part.h"

namespace engine {

class World;

class Camera : public Part {
public:
    static constexpr PartKind kKind = PartKind::Camera;
    float orthoSize = 5;
    Color background{0.55f, 0.8f, 0.95f, 1};
};

struct Screen {
    float width = 1280;
    float height = 720;
};

struct CameraView {
    Vec3 position{0, 0, -10};
    float orthoSize = 5;
    Screen screen;
    float aspect() const { return screen.width / screen.height; }
    float halfWidth() const { return orthoSize * aspect(); }
    // Depth is the distance in front of the camera, along +z.
    Vec3 screenToWorld(Vec3 screenPoint) const;
    Vec3 worldToScreen(Vec3 world) const;
};

// The camera of the first active object (in scene order) with one, or null.
const Camera* mainCameraPart(const World& world);
// The view of that camera, or of the default camera.
CameraView mainCamera(const World& world);
// The size of the screen in pixels, as the backend sets it (1280 x 720 until it does).
void setScreen(World& world, Screen screen);
Screen screenOf(const World& world);

}  // namespace engine
